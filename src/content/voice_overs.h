// The announcer of the two play scenes: an object with a sound source and RandomSound, given the
// three voice-over clips of its mode.
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

enum class VoiceSet { Swipe, Tap };

engine::Object& addVoiceOvers(engine::World& world, VoiceSet set);

} // namespace content
