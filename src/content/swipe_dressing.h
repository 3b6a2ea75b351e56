// The look of a swipe level: plane bodies of every pack on the pieces, blocks, hurdles, walkers, the
// lot's painted cells and curb, the road with its markings, the exit barrier, the lamps along the road
// and the cones by the exit, each from the models under assets/models/. The ground, trees and buildings
// around it are the scene's scenery sets (swipe_scenery.h), which the loader switches per level.
#pragma once

#include "levels/swipe/level.h"
#include "platform/core/math.h"

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace content {

// An object under `parent` showing the model of that name from assets/models/, placed in the parent's space.
engine::Object& placeModel(engine::Engine& engine, engine::Object& parent, const std::string& name, const char* model,
                           engine::Vec3 at, float yaw = 0, engine::Vec3 scale = engine::Vec3::one());
// 0 to 1 from a fixed hash of the seed: scenery differs between levels and sets, never between runs.
float fixedUnit(uint32_t seed);

// Adds the visible parts to a level built by buildSwipeLevelTemplate.
void dressSwipeLevel(engine::Engine& engine, engine::Object& level, const SwipeLevel& data);

} // namespace content
