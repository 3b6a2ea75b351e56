// The tap solver on small hand-built fields with known answers: routes (straight, a turn, a U-turn, a
// marker ignored while the plane re-arms, close U-turns), who waits for whom, no solution, the
// helicopter's lift. tests/content/tap_game_replay_test.cpp plays the same fields in the game.
#include "levels/tap/solver.h"
#include "tap_fields.h"

#include <gtest/gtest.h>

namespace {

using namespace content;
using namespace tap_fields;
using H = TapHeading;
using Kind = TapMove::Kind;

// A field and the full result expected for one plane. The cells run from its own stand to the last
// one before the border, and blockers are the planes whose stands lie on that way.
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
    // In the close U-turn the plane turns east at (0, 2) and south at (1, 2), which takes it
    // through plane 1's stand at (1, 0). With the longer re-arm delay the same markers carry it on
    // to (3, 2), clear of plane 1. A plane without a turn passes markers too, but those don't
    // count as ignored.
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
        // A stand in the way doesn't end the trace: the route runs on to the border and the other
        // plane is only noted as a blocker.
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
    // Plane 0 goes up column 1, turns right at (1, 3) and leaves past (2, 3). The four other
    // stands touch that way but none lies on it, so the plane straight beyond the marker doesn't
    // block either.
    const TapRoute r = traceTapRoute(lane, 0);
    EXPECT_TRUE(r.leaves);
    EXPECT_TRUE(r.blockers.empty());

    const TapLevel walked = field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 2}, {2, 2}, 2.0f}});
    // The walk along row 2 crosses the lane at (1, 2), so pedestrian 0 is listed.
    EXPECT_EQ(traceTapRoute(walked, 0).walks, std::vector<int>{0});
    // A walk beside the lane is passed.
    const TapLevel beside = field(3, 4, {{{1, 0}, H::North}}, {}, {{{0, 1}, {0, 3}, 2.0f}});
    EXPECT_TRUE(traceTapRoute(beside, 0).walks.empty());
}

// Here lifts is the number the solver may use, not the number it must. The blocked count comes
// from the analysis, which knows nothing of lifts, so the nose to nose field has 2 blocked planes
// with or without one.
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
    // Depth is the longest chain of taps that wait on each other: 1 when no tapped plane waits,
    // and 0 when nothing is tapped or there is no solution. When several planes are free, the
    // expected lists take the lowest index first, so a change in that order fails even if the
    // number of taps stays right. The walk can't be cleared by any tap, so only a lift helps, and
    // of the 2 allowed just one is spent.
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
            // Each plane goes by exactly one tap or one lift, so a solution can't leave a plane
            // out or move it twice.
            EXPECT_EQ(s.taps + s.lifts, int(c.level.planes.size()));
        }
    }
}

} // namespace
