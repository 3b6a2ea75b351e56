// The hand-built tap fields of the solver's tests played in the headless game: the solver's taps win
// there, and taps it would not make fail the way it says they would.
#include "content/tap_game_replay.h"
#include "levels/tap/solver.h"
#include "levels/tap_fields.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace content;
using namespace tap_fields;
using Kind = TapMove::Kind;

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
