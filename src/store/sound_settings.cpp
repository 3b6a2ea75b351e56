/*
 * Keeps no state of its own: two stored ints decide, the setters write them and then stop the
 * channels now muted, and the rule handed to the audio system reads them again.
 */
#include "store/sound_settings.h"

#include "platform/core/engine.h"
#include "platform/media/audio_system.h"
#include "store/preferences.h"
#include "store/stored.h"

namespace store {

bool isSoundOn() {
    // A straight read: the mute rule asks at every sound, the preferences object would read fifteen keys.
    return getInt(keys::_sound) != kSoundOff;
}

bool isMusicOn() {
    return isSoundOn() && getInt(keys::Music) != 0;
}

namespace {

void stopMuted() {
    auto* audio = engine::Engine::current().findSystem<engine::AudioSystem>();
    // Without an audio system there is nothing to stop; the switch is already stored.
    if (!audio) return;
    if (!isSoundOn()) audio->stopChannel(engine::AudioChannel::Effects);
    // With sound off this stops music too, even when its own key is 1.
    if (!isMusicOn()) audio->stopChannel(engine::AudioChannel::Music);
}

} // namespace

void setSoundOn(bool on) {
    Preferences::Instance().Sound(on ? kSoundOn : kSoundOff);
    stopMuted();
}

void setMusicOn(bool on) {
    setInt(keys::Music, on ? 1 : 0);
    stopMuted();
}

void installSoundSwitches(engine::Engine& engine) {
    engine.system<engine::AudioSystem>().setMuteRule([](engine::AudioChannel channel) {
        return channel == engine::AudioChannel::Music ? !isMusicOn() : !isSoundOn();
    });
}

} // namespace store
