// The look of a swipe level: plane bodies of every pack on the pieces, blocks, hurdles, walkers, the
// lot's painted cells and curb, the road with its markings, the exit barrier, and scenery around it
// (trees, buildings, lamps, cones), each from the models under assets/models/.
#pragma once

#include "content/swipe_level.h"

namespace engine {
class Engine;
class Object;
} // namespace engine

namespace content {

// Adds the visible parts to a level built by buildSwipeLevelTemplate. Scenery is placed the same way
// for a level every time and draws nothing from the game's random source.
void dressSwipeLevel(engine::Engine& engine, engine::Object& level, const SwipeLevel& data, int index);

// The camera and light that show a level whole on a portrait screen.
void addSwipeCamera(engine::Engine& engine, const SwipeLevel& data);

} // namespace content
