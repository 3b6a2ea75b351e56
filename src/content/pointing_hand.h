// The pointing hand of the game's lessons: a cartoon hand drawn from rounded boxes, its fingertip 40
// units left of and 60 above the element's centre. Hidden until a lesson shows it.
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

inline constexpr float kHandTipX = -40;
inline constexpr float kHandTipY = 60;

engine::Object& pointingHand(engine::World& world, const char* name, engine::Object& parent);

} // namespace content
