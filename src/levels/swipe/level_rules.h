// The level-number tables of the swipe mode, shared by the game and the level tool: boss levels,
// scenery and prop sets and the move budgets. Level numbers are 0-based indexes ("CurrentLevel").
#pragma once

#include <optional>

namespace Game {

// Every fifth level of the first fifty (shown as 5, 10, ..., 50).
bool isBossLevel(int level);

// What the loader switches for a level: a scenery set (all others hidden), optionally one prop set off
// and one on, and on a few levels a fresh copy of scenery 13 into spawn slot 13 first.
struct SceneryChoice {
    std::optional<int> scenery;
    std::optional<int> propsOff;
    std::optional<int> propsOn;
    bool copySceneryIntoSpawnSlot = false;
    bool operator==(const SceneryChoice&) const = default;
};
inline constexpr int kScenerySetsUsed = 14;
inline constexpr int kPropSetsUsed = 12;
inline constexpr int kSpawnSlotOfCopiedScenery = 13;
// Levels that match no row (149, 199 and above, negatives) leave the scenery as the scene has it.
SceneryChoice sceneryFor(int level);

// The moves a level starts with, for the levels that have a budget.
std::optional<int> moveBudget(int level);

} // namespace Game
