// The swipe scene's surroundings: fourteen scenery sets (the loader shows one per level), twelve prop
// sets switched in pairs on some levels, and fourteen spawn slots.
#pragma once

#include "content/swipe_level_template.h"
#include "platform/core/ref.h"

#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

struct SwipeScenery {
    std::vector<engine::ObjectRef> sets;
    std::vector<engine::ObjectRef> props;
    std::vector<engine::ObjectRef> spawnSlots;
};

// Laid out around the lot, outside the road; set 0 and the even prop sets are shown at first.
SwipeScenery buildSwipeScenery(engine::World& world, const LotFrame& frame);

} // namespace content
