/*
 * Turns play, stop and one-shot calls into voices. The voice records live in this component, but
 * AudioSystem hands out their ids, advances their time and drops them when they end. Starting one
 * means passing canPlay() and the mute test, working out the settings, then storing the id the
 * system returns.
 */
#include "platform/media/audio_source.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/audio_system.h"

#include <algorithm>

namespace engine {

void AudioSource::visit(FieldVisitor& v) {
    // The clip stands as its path; a copy of a tree has no use for it (two strings a source).
    if (v.visitsValues()) {
        std::string path = clip ? clip->path : std::string();
        const std::string before = path;
        v.field("clip", path);
        // A clip made in code has an empty path, so reloading only on a change keeps it in place.
        if (path != before) clip = path.empty() ? nullptr : engine().system<AudioSystem>().loadClip(path);
    }
    v.field("volume", volume);
    v.field("pitch", pitch);
    v.field("loop", loop);
    v.field("playOnAwake", playOnAwake);
    bool music = channel == AudioChannel::Music;
    v.field("music", music);
    channel = music ? AudioChannel::Music : AudioChannel::Effects;
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::warning(std::string("audio source ") + object().path() + ": " + what +
                 " ignored, the source is disabled or its object hidden");
    return false;
}

// The clamp applies to the product: volume 2 at scale 0.25 gives 0.5.
VoiceSettings AudioSource::settingsFor(const Voice& voice, bool looping) const {
    return {clamp01(volume * voice.volumeScale), std::max(0.0f, pitch), looping};
}

void AudioSource::play() {
    if (!canPlay("play")) return;
    AudioSystem& audio = engine().system<AudioSystem>();
    // The old voice ends before the clip and mute tests, so play() silences it even when nothing
    // new may start. One-shots keep sounding.
    if (playback_.main) audio.stop(playback_.main->id);
    playback_.main.reset();
    if (!clip || audio.muted(channel)) return;
    Voice v;
    v.clip = clip;
    v.startFrame = engine().time().frameCount;
    // Remembering exactly what the backend receives lets frameUpdate() send an update only after a
    // change.
    v.sent = settingsFor(v, loop);
    v.id = audio.start(*this, clip, v.sent);
    playback_.main = std::move(v);
}

void AudioSource::stop() {
    if (!isPlaying()) return;
    AudioSystem* audio = engine().findSystem<AudioSystem>();
    if (playback_.main && audio) audio->stop(playback_.main->id);
    for (const Voice& v : playback_.oneShots)
        if (audio) audio->stop(v.id);
    // The records go even when no audio system is found, so isPlaying() turns false either way.
    playback_.main.reset();
    playback_.oneShots.clear();
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) {
        log::warning("audio source " + object().path() + ": a one-shot without a clip was ignored");
        return;
    }
    if (!canPlay("one-shot") || engine().system<AudioSystem>().muted(channel)) return;
    Voice v;
    v.clip = oneShot;
    v.volumeScale = volumeScale;
    v.startFrame = engine().time().frameCount;
    // One-shots ignore the loop field and end with their clip.
    v.sent = settingsFor(v, false);
    v.id = engine().system<AudioSystem>().start(*this, oneShot, v.sent);
    playback_.oneShots.push_back(std::move(v));
}

} // namespace engine
