// The player's sound and music switches. Sound is the preferences' `Sound` ("_sound"): 0, as on a fresh
// install, is on and 1 is off, since every write through the preferences object stores all its fields
// and would turn an absent "on" into an explicit 0. Music has a key of its own, on by default. Every
// sound of the game asks these at the moment it starts (the engine's mute rule), so a switch holds at
// once and after a restart.
#pragma once

namespace engine {
class Engine;
}

namespace store {

inline constexpr int kSoundOn = 0;
inline constexpr int kSoundOff = 1;

bool isSoundOn();
bool isMusicOn();
// Switching off also stops what plays now; music needs sound on as well as its own switch.
void setSoundOn(bool on);
void setMusicOn(bool on);

// Makes the engine's audio ask the switches before every sound it starts.
void installSoundSwitches(engine::Engine& engine);

} // namespace store
