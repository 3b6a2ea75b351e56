// A sound emitter on an object: one clip played from its start (looping or not) plus any number of
// overlapping one-shots. Positions advance with the pitch in real time, so a pause of the game clock
// does not hold sounds; a non-looping clip stops by itself at its end. Hiding the object stops it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/recycled.h"
#include "platform/media/audio_backend.h"
#include "platform/media/audio_clip.h"

#include <optional>
#include <vector>

namespace engine {

class AudioSource : public Component {
    HX_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume = 1;
    // Playback speed; written freely (a tween may ramp it every frame). Negative values play as 0.
    float pitch = 1;
    bool loop = false;
    // Plays the clip whenever the source is enabled on a shown object (also when first created).
    bool playOnAwake = false;
    AudioChannel channel = AudioChannel::Effects;

    // "clip" is the path of a cached clip file; setting a new path loads it.
    void visit(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // From the start, also when it is playing already. A hidden or disabled source refuses (logged);
    // on a muted channel nothing starts (not an error: the player switched it off).
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // Plays another clip over whatever plays, at volume * volumeScale; `stop` ends it too.
    void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // While the clip or a one-shot sounds.
    bool isPlaying() const { return playback_.main.has_value() || !playback_.oneShots.empty(); }
    // Seconds into the clip; 0 when it is not playing.
    float time() const { return playback_.main ? playback_.main->time : 0.0f; }

private:
    friend class AudioSystem;
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volumeScale = 1;
        float time = 0;
        long startFrame = 0; // the pass of the frame it started in does not move it
        VoiceSettings sent;  // what the backend was last told
    };
    // Copies of a source (templates) start silent: voices belong to the original.
    struct Playback {
        std::optional<Voice> main;
        recycled::Vector<Voice> oneShots;
        bool listed = false; // in the system's list of sources to drive
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
    };
    bool canPlay(const char* what) const;
    VoiceSettings settingsFor(const Voice& voice, bool looping) const;
    Playback playback_;
};

} // namespace engine
