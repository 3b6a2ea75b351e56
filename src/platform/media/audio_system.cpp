/*
 * Keeps a list of sources with running voices and moves each voice along its clip once per frame.
 * Starting a sound gives the voice an id, starts it on the backend and lists its source. The frame
 * update then advances positions, sends changed settings, stops finished voices and drops sources
 * that no longer play.
 */
#include "platform/media/audio_system.h"

#include "platform/media/audio_source.h"
#include "platform/media/recording_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Moves a voice on by one frame; false once a non-looping clip has played to its end.
bool advance(float& time, float seconds, float length, bool looping) {
    time += seconds;
    if (length <= 0) return looping; // a silent clip: a looping one holds, a single one ends
    if (time < length) return true;
    if (!looping) return false;
    // Keeps the overshoot so a loop stays in step: 2.2 s into a 2 s clip continues at 0.2.
    time = std::fmod(time, length);
    return true;
}

} // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

RecordingAudioBackend* AudioSystem::recordingBackend() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null is ignored, so backend_ always points to a device and is used unchecked elsewhere.
    if (!backend) return;
    for (const Ref<AudioSource>& ref : playing_)
        if (AudioSource* s = ref.get()) {
            s->stop();
            s->playback_.listed = false;
        }
    playing_.clear();
    backend_ = std::move(backend);
}

void AudioSystem::stopChannel(AudioChannel channel) {
    for (const Ref<AudioSource>& ref : playing_)
        if (AudioSource* s = ref.get(); s && s->channel == channel) s->stop();
}

VoiceId AudioSystem::start(AudioSource& source, const AudioClipPtr& clip, const VoiceSettings& settings) {
    VoiceId id = ++nextVoice_;
    backend_->startVoice(id, clip, settings);
    // The flag keeps a source with several voices in the list only once.
    if (!source.playback_.listed) {
        playing_.push_back(Ref<AudioSource>(&source));
        source.playback_.listed = true;
    }
    return id;
}

void AudioSystem::frameUpdate(Engine& engine) {
    const float dt = engine.time().unscaledDeltaTime;
    const long frame = engine.time().frameCount;
    for (const Ref<AudioSource>& ref : playing_) {
        AudioSource* s = ref.get();
        if (!s) continue; // a destroyed source stopped its voices while being disabled
        auto drive = [&](AudioSource::Voice& v, bool looping) {
            VoiceSettings now = s->settingsFor(v, looping);
            // Zero pitch also makes the step below zero, so a paused voice keeps its position.
            if (paused_) now.volume = now.pitch = 0;
            // A voice started this frame is not advanced yet, but its settings are still compared
            // and sent.
            if (v.startFrame < frame && !advance(v.time, dt * now.pitch, v.clip->length(), looping)) {
                backend_->stopVoice(v.id);
                return false;
            }
            if (!(now == v.sent)) {
                backend_->updateVoice(v.id, now);
                v.sent = now;
            }
            return true;
        };
        auto& playback = s->playback_;
        if (playback.main && !drive(*playback.main, s->loop)) playback.main.reset();
        std::erase_if(playback.oneShots, [&](AudioSource::Voice& v) { return !drive(v, false); });
    }
    // Clearing the flag lets a later start list the source again.
    std::erase_if(playing_, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (s && s->isPlaying()) return false;
        if (s) s->playback_.listed = false;
        return true;
    });
    backend_->endFrame();
}

} // namespace engine
