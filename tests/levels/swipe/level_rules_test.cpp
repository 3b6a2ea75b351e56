// The level-number tables: boss levels, scenery rows and their edges, move budgets.
#include "levels/swipe/level_rules.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(LevelRules, BossLevelsAreEveryFifthOfTheFirstFifty) {
    // Runs past both ends of the rule: negative numbers are not boss levels, and neither is 54,
    // though 55 divides by five, because the last one is 49.
    for (int l = -5; l < 220; ++l) {
        bool boss = l >= 4 && l <= 49 && (l + 1) % 5 == 0;
        EXPECT_EQ(isBossLevel(l), boss) << "level " << l;
    }
}

TEST(LevelRules, SceneryTableRowsAndEdges) {
    struct Case {
        int level;
        SceneryChoice want;
    };
    const SceneryChoice none;
    // Two short forms for the table: s names a scenery set alone, p also gives the two numbers
    // that go with it. Both leave the copy flag false.
    auto s = [](int set) { return SceneryChoice{set, std::nullopt, std::nullopt, false}; };
    auto p = [](int set, int off, int on) { return SceneryChoice{set, off, on, false}; };
    // The rows sit on both sides of the edges where the choice changes: 99 gives set 13, 100 gives
    // set 8 with the pair 0 and 1, while 149 and 199 give nothing. The same place in another fifty
    // can differ: 54 gives 10, 154 gives 9.
    const Case cases[] = {
        {0, s(0)},    {4, s(1)},    {9, s(1)},    {8, s(0)},    {10, s(2)},   {14, s(4)},   {22, s(3)},
        {23, s(2)},   {24, s(4)},   {25, s(5)},   {29, s(7)},   {35, s(6)},   {48, s(5)},   {49, s(7)},
        {50, s(8)},   {54, s(10)},  {61, s(9)},   {74, s(10)},  {75, s(11)},  {85, s(12)},  {98, s(11)},
        {99, s(13)},  {100, p(8, 0, 1)},          {104, p(10, 4, 5)},         {111, p(9, 2, 3)},
        {124, p(10, 4, 5)},         {125, p(11, 6, 7)},         {129, p(13, 10, 11)},       {135, p(12, 8, 9)},
        {148, p(11, 6, 7)},         {149, none},  {150, s(8)},  {154, s(9)},  {161, s(10)}, {174, s(9)},
        {175, s(11)}, {185, s(12)}, {198, s(11)}, {199, none},  {250, none},  {-1, none},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneryFor(c.level), c.want) << "level " << c.level;
    for (int l : {179, 184, 189}) {
        SceneryChoice c = sceneryFor(l);
        EXPECT_EQ(c.scenery, 13) << l;
        EXPECT_TRUE(c.copySceneryIntoSpawnSlot) << l;
    }
    // Level 129 also shows set 13 but does not copy, so the flag follows the level and not the
    // set.
    EXPECT_FALSE(sceneryFor(129).copySceneryIntoSpawnSlot);
}

TEST(LevelRules, MoveBudgetsOnlyForTheirLevels) {
    EXPECT_EQ(moveBudget(4), 21);
    EXPECT_EQ(moveBudget(49), 70);
    EXPECT_EQ(moveBudget(54), 55);
    EXPECT_EQ(moveBudget(84), 50);
    // 89, 94 and 99 fit the step of five but have no budget, so callers must handle an empty
    // result and not work one out from the pattern.
    for (int l : {0, 3, 5, 50, 89, 94, 99, -1}) EXPECT_FALSE(moveBudget(l)) << l;
}
