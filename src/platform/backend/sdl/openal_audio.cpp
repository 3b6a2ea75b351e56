/*
 * Plays voices by pairing each with an OpenAL source, while clips are converted once to 16-bit
 * buffers that voices share. startVoice() finds or makes the buffer, takes a source and records
 * the pair; updateVoice() and stopVoice() look the voice up there and ignore ids they do not find.
 * Stopped sources return to a free list for reuse, and endFrame() deletes buffers no longer
 * needed. openAudio() chooses between this backend and one that does nothing, so callers need no
 * special case for a machine without sound.
 */
#include "platform/backend/sdl/openal_audio.h"

#include "platform/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace engine::sdl {
namespace {

// Upper limit on sources created, and so on voices holding one at the same time.
constexpr size_t kMaxSources = 48;

class SilentAudio : public AudioBackend {
public:
    void startVoice(VoiceId, const AudioClipPtr&, const VoiceSettings&) override {}
    void updateVoice(VoiceId, const VoiceSettings&) override {}
    void stopVoice(VoiceId) override {}
};

class OpenAlAudio : public AudioBackend {
public:
    OpenAlAudio(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
    // sources go first. Both need the current context, which is released and destroyed next, and
    // the device can close only when no context is left on it.
    ~OpenAlAudio() override {
        for (auto& [voice, source] : voices_) alSourceStop(source);
        for (ALuint s : allSources_) alDeleteSources(1, &s);
        for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    // A clip that is missing, broken or empty, or for which no buffer or source can be had, leaves
    // no entry in voices_. Later updates and stops for that voice then do nothing.
    void startVoice(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override {
        if (!clip || !clip->ok() || clip->data.frameCount() == 0) return;
        ALuint buffer = bufferFor(clip);
        if (!buffer) return;
        ALuint source = acquireSource();
        if (!source) return;
        alSourcei(source, AL_BUFFER, ALint(buffer));
        apply(source, settings);
        if (settings.pitch > 0) alSourcePlay(source);
        voices_[voice] = source;
    }

    void updateVoice(VoiceId voice, const VoiceSettings& settings) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        apply(it->second, settings);
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        // OpenAL has no pitch of 0: a held voice is paused instead.
        if (settings.pitch <= 0 && state == AL_PLAYING) alSourcePause(it->second);
        // AL_STOPPED is deliberately not in the list: a sound that has played to its end must not
        // start again because its settings were updated.
        if (settings.pitch > 0 && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(it->second);
    }

    void stopVoice(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second);
        // Detaching the buffer lets endFrame() see it as unused. OpenAL accepts this only on a
        // source that is not playing or paused, hence the stop before it.
        alSourcei(it->second, AL_BUFFER, 0);
        free_.push_back(it->second);
        voices_.erase(it);
    }

    void endFrame() override {
        // Buffers of clips that nobody else holds any more are let go.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            bool inUse = false;
            for (auto& [voice, source] : voices_) {
                ALint b = 0;
                alGetSourcei(source, AL_BUFFER, &b);
                inUse = inUse || ALuint(b) == it->second.buffer;
            }
            // A count of 1 means the entry's own pointer is the last one. The source check is
            // needed as well, because a voice may still have the buffer attached after the game
            // has dropped the clip.
            if (!inUse && it->second.clip.use_count() == 1) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct BufferEntry {
        AudioClipPtr clip; // kept so the key stays unique while the buffer exists
        ALuint buffer = 0;
    };

    static void apply(ALuint source, const VoiceSettings& s) {
        alSourcef(source, AL_GAIN, std::clamp(s.volume, 0.0f, 1.0f));
        // OpenAL requires a pitch above 0, so a held voice with pitch 0 gets 0.01 here and its
        // silence comes from being paused.
        alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.0f));
        alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    }

    // Returns 0 when the clip cannot be played. Failures are not cached, so each new attempt
    // converts the clip and logs again.
    ALuint bufferFor(const AudioClipPtr& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.buffer;
        const AudioClipData& d = clip->data;
        if (d.channels != 1 && d.channels != 2) {
            log::warning("sound " + clip->name + " has " + std::to_string(d.channels) + " channels; only 1 or 2 play");
            return 0;
        }
        std::vector<int16_t> pcm(d.samples.size());
        // Clamping comes before scaling so that loud samples flatten instead of overflowing: 1.5
        // becomes 32767, -1 becomes -32767 and 0.5 becomes 16383.
        for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(std::clamp(d.samples[i], -1.0f, 1.0f) * 32767.0f);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, d.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(int16_t)), ALsizei(d.sampleRate));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            log::warning("sound " + clip->name + " could not be handed to the sound device");
            return 0;
        }
        buffers_[clip.get()] = {clip, buffer};
        return buffer;
    }

    // Reuses a freed source before making a new one, and returns 0 when none is available. With 48
    // sources all in use, the 49th voice is skipped; no playing voice is cut off for it.
    ALuint acquireSource() {
        if (!free_.empty()) {
            ALuint s = free_.back();
            free_.pop_back();
            return s;
        }
        if (allSources_.size() >= kMaxSources) {
            if (!poolFullNoted_) log::info("more than " + std::to_string(kMaxSources) + " sounds at once; extra ones are skipped");
            poolFullNoted_ = true;
            return 0;
        }
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // The game's sounds are not placed in space.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        allSources_.push_back(s);
        return s;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    // Keyed by the clip's address. The entry's shared pointer stops that address from being reused
    // by another clip while the buffer exists.
    std::map<const AudioClip*, BufferEntry> buffers_;
    std::map<VoiceId, ALuint> voices_;
    // Every source made, busy or free, which gives both the pool's size and the list to delete at
    // shutdown. Those in free_ are also listed here.
    std::vector<ALuint> allSources_;
    std::vector<ALuint> free_;
    bool poolFullNoted_ = false;
};

} // namespace

// Each failure path undoes what was opened before it and returns the silent backend, so the result
// is never null.
std::unique_ptr<AudioBackend> openAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log::info("no sound device: the game plays silent");
        return std::make_unique<SilentAudio>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        log::info("the sound device cannot be used: the game plays silent");
        return std::make_unique<SilentAudio>();
    }
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    log::info(std::string("sound: OpenAL on ") + (name ? name : "the default device"));
    return std::make_unique<OpenAlAudio>(device, context);
}

} // namespace engine::sdl
