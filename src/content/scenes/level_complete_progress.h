// What the level-complete panel adds to the win's coins: the stars against the level's fewest swipes,
// the score counting up, and the bar towards the next reward with the panel that announces it.
#pragma once

#include <vector>

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

// Fills the top of `box` (the panel's card, at least 1640 high) and adds the reward panel to `panel`.
void addLevelCompleteProgress(engine::World& world, engine::Object& panel, engine::Object& box, int levelCount,
                              std::vector<int> bestSwipes);

} // namespace content
