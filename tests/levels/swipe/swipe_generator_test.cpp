#include "levels/swipe/generator.h"

#include "levels/swipe/level_check.h"
#include "swipe_fixtures.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

GenerateOptions smallOptions() {
    GenerateOptions o;
    o.seed = 11;
    o.index = 30;
    o.columns = 6;
    o.rows = 8;
    o.pieces = 12;
    o.obstacles = 1;
    o.hurdles = 1;
    o.pedestrians = 1;
    o.minSwipes = 13; // one ring
    o.depth = 4;
    return o;
}

} // namespace

TEST(SwipeGenerator, MakesWhatWasAskedReproducibly) {
    const GeneratedLevel g = generateSwipeLevel(smallOptions());
    ASSERT_TRUE(g.ok) << g.problem;
    EXPECT_FALSE(checkSwipeLevel(g.level));
    EXPECT_EQ(g.level.pieces.size(), 12u);
    EXPECT_EQ(g.level.hurdles.size(), 1u);
    ASSERT_EQ(g.level.pedestrians.size(), 1u);
    for (GridCell c : pedestrianCells(g.level.pedestrians[0])) EXPECT_TRUE(quietCell(g.level, c));
    EXPECT_GE(g.depth, 4);
    // The solution it reports is a shortest one, and it clears the lot.
    const SolveResult again = solveSwipeLevel(g.level);
    ASSERT_EQ(again.status, SolveStatus::Solved);
    EXPECT_EQ(again.moves.size(), g.solution.size());
    EXPECT_GE(g.solution.size(), 13u);
    EXPECT_TRUE(replaySwipeMoves(g.level, g.solution).allLeft);

    const GeneratedLevel same = generateSwipeLevel(smallOptions());
    EXPECT_EQ(same.level, g.level);
    GenerateOptions other = smallOptions();
    other.seed = 12;
    EXPECT_FALSE(sameLayout(generateSwipeLevel(other).level, g.level));
}

TEST(SwipeGenerator, SaysWhyItFailed) {
    GenerateOptions o = smallOptions();
    o.pieces = 40; // far more than a 6 x 8 lot holds
    o.minSwipes = 0;
    o.rounds = 20;
    GeneratedLevel g = generateSwipeLevel(o);
    EXPECT_FALSE(g.ok);
    EXPECT_NE(g.problem.find("pieces fit on the lot"), std::string::npos) << g.problem;

    o = smallOptions();
    o.index = 4;         // a boss level: at most 20 swipes
    o.minSwipes = 25;
    o.pieces = 24;
    g = generateSwipeLevel(o);
    EXPECT_FALSE(g.ok);
}

TEST(SwipeLevelCheck, VerdictsOnBudgetAndPedestrians) {
    SwipeLevelLoad load{swipe_fixtures::ring(), {}};
    const SolveLimits limits;
    EXPECT_TRUE(checkLevel(12, load, limits, {}).ok());
    LevelVerdict v = checkLevel(12, load, limits, {});
    EXPECT_EQ(v.minSwipes, 5);
    EXPECT_EQ(v.depth, 5);

    // The seam for the replay in the game gets the shortest solution and its verdict counts.
    int replays = 0;
    GameReplay replay = [&](int index, const SwipeLevel&, std::span<const SwipeMove> moves) -> std::optional<std::string> {
        ++replays;
        EXPECT_EQ(index, 12);
        EXPECT_EQ(moves.size(), 5u);
        return std::string("not won");
    };
    v = checkLevel(12, load, limits, replay);
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(v.problem, "in the game: not won");

    // A walk across the slider's lane can be driven into.
    load.level->pedestrians = {{{5, 1}, {5, 2}, 2.0f}};
    EXPECT_NE(checkLevel(12, load, limits, {}).problem.find("pedestrians[0] walks on cell (5, 1)"), std::string::npos);

    SwipeLevelLoad broken;
    broken.error = "x.json: field 'rows': missing";
    EXPECT_EQ(checkLevel(3, broken, limits, {}).problem, broken.error);
    SwipeLevelLoad stuck{swipe_fixtures::pinwheel(), {}};
    EXPECT_EQ(checkLevel(3, stuck, limits, {}).problem, "no solution");
}

TEST(SwipeLevelCheck, BossLevelOverBudgetFails) {
    // Twenty-one pieces that each leave with one swipe: one swipe more than level 4's budget of 21 allows.
    SwipeLevel wide{7, 6, {}, {}, {}, {}};
    for (int row = 0; row < 6; ++row)
        for (int column : {0, 2, 4}) wide.pieces.push_back({{column, row}, Heading::East, 2});
    for (int row : {0, 2, 4}) wide.pieces.push_back({{6, row}, Heading::North, 2});
    ASSERT_FALSE(checkSwipeLevel(wide));
    const LevelVerdict v = checkLevel(4, SwipeLevelLoad{wide, {}}, SolveLimits{}, {});
    EXPECT_EQ(v.minSwipes, 21);
    EXPECT_EQ(v.problem, "needs 21 swipes, the budget of 21 allows 20");
    EXPECT_TRUE(checkLevel(5, SwipeLevelLoad{wide, {}}, SolveLimits{}, {}).ok());
}
