// The tap solver on small hand-built fields with known answers: routes (straight, a turn, a U-turn, a
// marker ignored while the plane re-arms, close U-turns), who waits for whom, no solution, the
// helicopter's lift; then the same fields played in the headless game, where the solver's answer must
// win and a wrong one must fail the way the solver says.
#include "content/tap_game_replay.h"
#include "levels/tap/solver.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace content;
using H = TapHeading;
using Kind = TapMove::Kind;

TapLevel field(int columns, int rows, std::vector<TapPlane> planes, std::vector<TapCell> markers = {},
               std::vector<TapPedestrian> walkers = {}) {
    TapLevel l;
    l.columns = columns;
    l.rows = rows;
    l.moves = 10;
    l.planes = std::move(planes);
    l.markers = std::move(markers);
    l.pedestrians = std::move(walkers);
    return l;
}

// Plane 0 goes north along column 1 through plane 1's stand; plane 1 leaves east at once.
TapLevel waits() { return field(3, 4, {{{1, 0}, H::North}, {{1, 2}, H::East}}); }

// Plane 0 turns right at (0, 2), right again at (2, 2) and comes back south through plane 1's stand;
// plane 2 stands beyond the first marker, where a plane that turns never goes.
TapLevel uTurn() {
    return field(4, 5, {{{0, 0}, H::North, 3}, {{2, 0}, H::East}, {{0, 4}, H::North}}, {{0, 2}, {2, 2}});
}

// Plane 0 turns right at (0, 2); the marker on the very next cell comes during its re-arm delay and is
// ignored, the one at (3, 2) turns it south and out. Acting on (1, 2), as a close U-turn does, would
// send it south into plane 1.
TapLevel rearm(bool close) {
    return field(4, 5, {{{0, 0}, H::North, 3, close}, {{1, 0}, H::North}}, {{0, 2}, {1, 2}, {3, 2}});
}

TapLevel noseToNose() { return field(3, 4, {{{1, 0}, H::North}, {{1, 3}, H::South}, {{0, 1}, H::East}}); }

struct RouteCase {
    const char* name;
    TapLevel level;
    int plane;
    std::vector<TapCell> cells;
    int turns;
    int ignored;
    std::vector<int> blockers;
};

TEST(TapRoute, FollowsTheGamesRules) {
    const RouteCase cases[] = {
        {"straight over every marker", field(3, 5, {{{1, 0}, H::North, 0}}, {{1, 2}, {1, 3}}), 0,
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}, 0, 0, {}},
        {"one turn left", field(4, 4, {{{3, 0}, H::North, 2}}, {{3, 2}}), 0, {{3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}, 1, 0, {}},
        {"waits for a stand", waits(), 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 0, 0, {1}},
        {"a U-turn", uTurn(), 0, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}, 2, 0, {1}},
        {"a marker ignored while re-arming", rearm(false), 0,
         {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 1}, {3, 0}}, 2, 1, {}},
        {"a close U-turn acts on the next cell", rearm(true), 0, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}, 2, 0, {1}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TapRoute r = traceTapRoute(c.level, c.plane);
        EXPECT_TRUE(r.leaves);
        EXPECT_EQ(r.cells, c.cells);
        EXPECT_EQ(r.turns, c.turns);
        EXPECT_EQ(r.markersIgnored, c.ignored);
        EXPECT_EQ(r.blockers, c.blockers);
        EXPECT_TRUE(r.walks.empty());
    }
}

TEST(TapRoute, AParkedNeighbourIsNeverTouchedAndAWalkAcrossTheWayIs) {
    // Stands on both sides of the lane, across and along, and the turn swings past a stand beside it.
    const TapLevel lane = field(3, 5, {{{1, 0}, H::North, 1}, {{0, 1}, H::East}, {{2, 2}, H::North}, {{1, 4}, H::West}, {{0, 3}, H::West}},
                                {{1, 3}});
    const TapRoute r = traceTapRoute(lane, 0);
    EXPECT_TRUE(r.leaves);
    EXPECT_TRUE(r.blockers.empty());

    const TapLevel walked = field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 2}, {2, 2}, 2.0f}});
    EXPECT_EQ(traceTapRoute(walked, 0).walks, std::vector<int>{0});
    // A walk beside the lane is passed.
    const TapLevel beside = field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 1}, {0, 3}, 2.0f}});
    EXPECT_TRUE(traceTapRoute(beside, 0).walks.empty());
}

struct SolveCase {
    const char* name;
    TapLevel level;
    int lifts;
    TapSolveStatus status;
    std::vector<TapMove> moves;
    int depth;
    int blocked;
    const char* problem;
};

TEST(TapSolver, FindsTheFewestTapsOrSaysWhyThereAreNone) {
    const SolveCase cases[] = {
        {"one plane waits for another", waits(), 0, TapSolveStatus::Solved, {{Kind::Tap, 1}, {Kind::Tap, 0}}, 2, 1, ""},
        {"a U-turn waits", uTurn(), 0, TapSolveStatus::Solved, {{Kind::Tap, 1}, {Kind::Tap, 0}, {Kind::Tap, 2}}, 2, 1, ""},
        {"ignoring the marker, no wait", rearm(false), 0, TapSolveStatus::Solved, {{Kind::Tap, 0}, {Kind::Tap, 1}}, 1, 0, ""},
        {"acting on it, a wait", rearm(true), 0, TapSolveStatus::Solved, {{Kind::Tap, 1}, {Kind::Tap, 0}}, 2, 1, ""},
        {"nose to nose", noseToNose(), 0, TapSolveStatus::NoSolution, {}, 0, 2, "planes 0, 1 wait on one another"},
        {"nose to nose, one lifted", noseToNose(), 1, TapSolveStatus::Solved, {{Kind::Lift, 0}, {Kind::Tap, 1}, {Kind::Tap, 2}}, 1, 2, ""},
        {"a walk across the only way", field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 2}, {2, 2}, 2.0f}}), 2,
         TapSolveStatus::Solved, {{Kind::Lift, 0}}, 0, 1, ""},
        {"a walk and no helicopter", field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 2}, {2, 2}, 2.0f}}), 0,
         TapSolveStatus::NoSolution, {}, 0, 1, "plane 0 crosses the walk of pedestrian 0"},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TapAnalysis a = analyseTapLevel(c.level);
        const TapSolution s = solveTapRoutes(a, c.lifts);
        EXPECT_EQ(s.status, c.status);
        EXPECT_EQ(s.moves, c.moves) << tapMovesText(s.moves);
        EXPECT_EQ(s.depth, c.depth);
        EXPECT_EQ(a.blockedAtStart, c.blocked);
        EXPECT_EQ(s.problem, c.problem);
        if (s.status == TapSolveStatus::Solved) {
            EXPECT_EQ(s.taps + s.lifts, int(c.level.planes.size()));
        }
    }
}

// The game itself on the same fields: the solver's taps win, and taps it would not make fail as it
// says they would.
struct InTheGame : testing::Test {
    support::TempDir dir;
    std::optional<std::string> play(const TapLevel& level, const std::vector<TapMove>& moves) {
        std::ofstream(dir / tapLevelFileName(0)) << writeTapLevel(level);
        return playTapSolutionInGame({HX_SOURCE_ASSETS, dir.path()}, 0, level, moves);
    }
};

TEST_F(InTheGame, TheSolversTapsWin) {
    for (const TapLevel& level : {waits(), uTurn(), rearm(false), rearm(true)}) {
        const TapSolution s = solveTapLevel(level);
        ASSERT_EQ(s.status, TapSolveStatus::Solved);
        EXPECT_EQ(play(level, s.moves), std::nullopt) << tapMovesText(s.moves);
    }
}

TEST_F(InTheGame, TapsTheSolverWouldNotMakeFail) {
    const std::vector<TapMove> blockedFirst{{Kind::Tap, 0}, {Kind::Tap, 1}};
    EXPECT_NE(play(waits(), blockedFirst).value_or("").find("plane 0 crashed"), std::string::npos);
    EXPECT_NE(play(rearm(true), blockedFirst).value_or("").find("plane 0 crashed"), std::string::npos);
    TapLevel tight = waits();
    tight.moves = 2; // the second tap spends the last move
    EXPECT_NE(play(tight, {{Kind::Tap, 1}, {Kind::Tap, 0}}).value_or("").find("lost"), std::string::npos);
    // A walker always somewhere on the plane's way.
    const TapLevel walked = field(3, 4, {{{1, 0}, H::North}}, {}, {{{1, 2}, {1, 3}, 2.0f}});
    EXPECT_NE(play(walked, {{Kind::Tap, 0}}).value_or("").find("lost"), std::string::npos);
}

} // namespace
