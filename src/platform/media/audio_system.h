// Drives the playing audio sources once per frame: advances their positions, ends finished clips and
// tells the sound device what changed. It also owns the clip cache and the device (headless by default).
#pragma once

#include "platform/core/engine.h"
#include "platform/media/audio_backend.h"
#include "platform/media/audio_clip.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class RecordingAudioBackend;

class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;

    // After the frame's behaviours and tweens, so a pitch written this frame is heard this frame.
    int order() const override { return 900; }
    void frameUpdate(Engine& engine) override;

    AudioClipCache& clips() { return clips_; }
    AudioClipPtr loadClip(const std::string& path) { return clips_.load(path); }

    AudioBackend& backend() { return *backend_; }
    // Voices playing on the old device are stopped there first.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // The headless recording device, when that is the one in use.
    RecordingAudioBackend* recordingBackend();

    size_t playingSources() const { return playing_.size(); }

    // Asked at every start of a sound, so a switch kept in the stored settings holds from the first
    // sound of a run on; none mutes nothing.
    using MuteRule = std::function<bool(AudioChannel)>;
    void setMuteRule(MuteRule rule) { muteRule_ = std::move(rule); }
    bool muted(AudioChannel channel) const { return paused_ || (muteRule_ && muteRule_(channel)); }
    // Holds every playing voice still and silent, and starts no new sound, until unpaused (a
    // full-screen advert has the screen and the speaker).
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    // Stops every sound of the channel now (a switch turned off is heard at once).
    void stopChannel(AudioChannel channel);

private:
    friend class AudioSource;
    VoiceId start(AudioSource& source, const AudioClipPtr& clip, const VoiceSettings& settings);
    void stop(VoiceId voice) { backend_->stopVoice(voice); }

    AudioClipCache clips_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> playing_;
    VoiceId nextVoice_ = 0;
    MuteRule muteRule_;
    bool paused_ = false;
};

} // namespace engine
