// The tap scene's helicopter: its template (body, turning rotors, sound) and the places it comes from
// and flies to, set outside the world border of every level the scene may show so that each carry
// takes the plane across the border.
#pragma once

#include "platform/core/math.h"

namespace engine {
class World;
}
namespace tapmode {
class LevelManager;
}

namespace content {

// The end place's height: the carried plane hangs a hover height below it, low enough to meet the
// border's volumes on the way out.
inline constexpr float kHelicopterEndHeight = 1.8f;

// `fieldHalf`: the largest half sizes (X, Z) of the fields inside the border the scene may show.
void buildTapHelicopter(engine::World& world, tapmode::LevelManager& manager, engine::Vec3 fieldHalf);

} // namespace content
