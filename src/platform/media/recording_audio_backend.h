// The headless sound device: it plays nothing and remembers every call, so tests can ask what was heard.
#pragma once

#include "platform/media/audio_backend.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    // A whole run's calls are kept, so a call is small: the clip's name is shared by every call of
    // that clip, and lives as long as the backend.
    struct Call {
        enum class Kind : uint8_t { Start, Update, Stop };
        VoiceId voice;
        const std::string& clip; // the clip's name
        VoiceSettings settings;  // of Start and Update
        Kind kind;
    };

    RecordingAudioBackend();
    RecordingAudioBackend(const RecordingAudioBackend&) = delete; // its calls name its own strings
    RecordingAudioBackend& operator=(const RecordingAudioBackend&) = delete;

    void startVoice(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;

    const std::vector<Call>& calls() const { return calls_; }
    // Forgets the calls; voices still playing keep their clip names.
    void clear() { calls_.clear(); }
    // How often a clip of that name was started.
    size_t timesPlayed(std::string_view clip) const;
    // Voices started and not stopped yet.
    size_t liveVoices() const;
    // The settings last sent for the voice that played `clip` last; default settings if it never played.
    VoiceSettings lastSettings(std::string_view clip) const;
    // The calls as lines such as "start crash volume 1 pitch 1", "update engine_loop pitch 1.4", "stop
    // crash".
    std::vector<std::string> lines() const;

private:
    struct LiveVoice {
        VoiceId voice;
        AudioClipPtr clip;
        const std::string* name; // in names_
    };
    const std::string& nameOf(const AudioClipPtr& clip);
    const std::string& clipOf(VoiceId voice) const;
    LiveVoice* live(VoiceId voice);
    std::vector<Call> calls_;
    // The voices playing and their clips, unordered: a flat list that starting and stopping a voice
    // reuses, so a sound asks the heap for nothing beyond its line in calls_.
    std::vector<LiveVoice> live_;
    // Every clip name heard, each once, where it was put: a few, so found by a walk (the one named last
    // first), and a new one takes room from a block kept since the start.
    std::deque<std::string> names_;
    const std::string* lastName_ = nullptr;
};

} // namespace engine
