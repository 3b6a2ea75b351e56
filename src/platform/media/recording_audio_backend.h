// The headless sound device: it plays nothing and remembers every call, so tests can ask what was heard.
#pragma once

#include "platform/media/audio_backend.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Call {
        enum class Kind { Start, Update, Stop };
        Kind kind;
        VoiceId voice;
        std::string clip;       // the clip's name
        VoiceSettings settings; // of Start and Update
    };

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
    std::string clipOf(VoiceId voice) const;
    std::vector<Call> calls_;
    // The voices playing and their clips, unordered: a flat list that starting and stopping a voice
    // reuses, so a sound asks the heap for nothing beyond its line in calls_.
    std::vector<std::pair<VoiceId, AudioClipPtr>> live_;
    const AudioClipPtr* liveClip(VoiceId voice) const;
};

} // namespace engine
