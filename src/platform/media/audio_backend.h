// What a sound device implements: voices that play one clip each, started, changed and stopped by the
// audio system. The system keeps the clock (positions, clip ends) so play is the same with or without a
// device.
#pragma once

#include "platform/media/audio_clip.h"

#include <cstdint>

namespace engine {

// Chosen by the audio system, never reused within one system.
using VoiceId = uint64_t;

// Players switch sound effects and music off separately.
enum class AudioChannel { Effects, Music };

struct VoiceSettings {
    float volume = 1; // 0..1
    float pitch =
        1; // playback speed, never negative; 0 holds the voice still (pause it if the device cannot)
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the clip from its start. The clip stays alive while the backend holds the pointer.
    virtual void startVoice(VoiceId voice, const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    // Only sent when a setting changed since the voice started or was last updated.
    virtual void updateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    // Sent for every voice the system started, also when its clip ended by itself on the device already.
    virtual void stopVoice(VoiceId voice) = 0;
    // Once per frame after that frame's voice calls, for a device that batches its work.
    virtual void endFrame() {}
};

} // namespace engine
