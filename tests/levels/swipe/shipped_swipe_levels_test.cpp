#include "levels/swipe/level_check.h"

#include <gtest/gtest.h>

using namespace content;

// Every shipped level loads and passes the static proof: solvable, pedestrians out of the way, boss levels
// within budget, none alike. (The level tool's check, run by the test command, also plays each in the game.)
TEST(ShippedSwipeLevels, AllPassTheStaticCheck) {
    const LevelSetCheck result = checkLevelDirectory(HX_SOURCE_ASSETS "/levels/swipe", SolveLimits{});
    ASSERT_EQ(result.levels.size(), static_cast<size_t>(swipe_limits::kLevelCount));
    for (const LevelVerdict& v : result.levels) EXPECT_TRUE(v.ok()) << "level " << v.index << ": " << v.problem;
    int bosses = 0;
    for (const LevelVerdict& v : result.levels) bosses += v.budget.has_value();
    EXPECT_EQ(bosses, 10);
}
