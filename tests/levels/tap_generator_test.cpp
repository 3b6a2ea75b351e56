// The tap generator and the proof of shipped tap levels: levels made from a seed are the same every
// time, meet their target and keep every arrow's promise; the proof refuses what a shipped level must
// not be, and proves the helicopter tutorial needs the helicopter.
#include "levels/tap/check.h"
#include "levels/tap/curve.h"
#include "levels/tap/generator.h"

#include <gtest/gtest.h>

namespace {

using namespace content;

// The common starting point for the generator tests, which change single fields of it. It asks for
// 9 planes on 35 cells, with at least 5 of them blocked at the start and a chain of waits at least
// 4 long.
TapGenerateOptions target() {
    TapGenerateOptions o;
    o.seed = 1;
    o.columns = 5;
    o.rows = 7;
    o.planes = 9;
    o.markers = 4;
    o.turnPercent = 30;
    o.uturnPercent = 20;
    o.closePercent = 50;
    o.pedestrians = 1;
    o.blocked = 5;
    o.depth = 4;
    o.margin = 2;
    return o;
}

// Codes 1 and 2 are single turns and the codes above them are U-turns, which turn twice.
int promisedTurns(int code) { return code == 0 ? 0 : (code <= 2 ? 1 : 2); }

TEST(TapGenerator, MakesTheSameLevelFromASeedThatMeetsItsTarget) {
    const TapGenerated g = generateTapLevel(target());
    ASSERT_TRUE(g.ok) << g.problem;
    // The whole level is compared here, including the move limit and the order of planes, so any
    // randomness that does not come from the seed fails.
    EXPECT_EQ(generateTapLevel(target()).level, g.level);
    TapGenerateOptions other = target();
    other.seed = 4;
    const TapGenerated h = generateTapLevel(other);
    ASSERT_TRUE(h.ok) << h.problem;
    // Compared by layout, because a level that differs only in plane order or move limit would not
    // count as another level.
    EXPECT_FALSE(sameTapLayout(g.level, h.level));

    const TapLevel& l = g.level;
    EXPECT_EQ(checkTapLevel(l), std::nullopt);
    EXPECT_EQ(l.planes.size(), 9u);
    EXPECT_EQ(l.pedestrians.size(), 1u);
    // Nine taps and the margin of 2 make 11. The extra one is there because a limit of n moves
    // allows only n - 1 taps, as the proof's messages further down show.
    EXPECT_EQ(l.moves, 9 + 2 + 1);
    const TapAnalysis a = analyseTapLevel(l);
    const TapSolution s = solveTapRoutes(a);
    ASSERT_EQ(s.status, TapSolveStatus::Solved);
    EXPECT_GE(a.blockedAtStart, 5);
    EXPECT_GE(s.depth, 4);
    int uturns = 0;
    for (size_t i = 0; i < l.planes.size(); ++i) {
        // The turns are counted on the traced route, so a plane that misses its marker, or a
        // U-turn that finds only one, breaks its arrow's promise.
        EXPECT_EQ(a.routes[i].turns, promisedTurns(l.planes[i].turn)) << "plane " << i;
        uturns += l.planes[i].turn >= 3;
    }
    // Twenty percent of 9 planes is 1.8, which comes out as 2.
    EXPECT_EQ(uturns, 2);
    // Every marker is met by some route.
    for (size_t m = 0; m < l.markers.size(); ++m) {
        bool met = false;
        for (const TapRoute& r : a.routes) met = met || std::find(r.markers.begin(), r.markers.end(), int(m)) != r.markers.end();
        EXPECT_TRUE(met) << "marker " << m;
    }
}

TEST(TapGenerator, SaysWhyWhenTheTargetCannotBeMet) {
    TapGenerateOptions o = target();
    o.columns = 2;
    o.rows = 2;
    o.planes = 2;
    o.markers = 0;
    o.pedestrians = 0;
    o.uturnPercent = 0;
    o.turnPercent = 0;
    // Two planes can form a chain of waits no longer than 2, so no seed can reach this depth.
    o.depth = 5;
    o.rounds = 20;
    const TapGenerated g = generateTapLevel(o);
    EXPECT_FALSE(g.ok);
    EXPECT_NE(g.problem.find("asked for depth 5"), std::string::npos) << g.problem;
}

TEST(TapCurve, RisesInWavesAndForgivesFewerMistakesOnTheHardest) {
    for (int i = kTapFirstGeneratedLevel; i < tap_limits::kTemplateCount; ++i) {
        const TapGenerateOptions o = tapCurveOptions(i);
        SCOPED_TRACE(i);
        EXPECT_GE(o.margin, kTapMinMargin);
        EXPECT_LE(o.margin, kTapMaxMargin);
        // The proof refuses fields wider than tall, so the curve must not ask for one.
        EXPECT_LE(o.columns, o.rows);
        EXPECT_LE(o.columns, kTapMaxPortraitColumns);
        EXPECT_LE(o.rows, kTapMaxPortraitRows);
        // Pedestrians may first appear at index 14; earlier levels must ask for none.
        if (i < 14) {
            EXPECT_EQ(o.pedestrians, 0);
        }
    }
    // Each wave's breather is easier than the peak before it, and the last peak is the hardest.
    EXPECT_LT(tapCurveOptions(20).planes, tapCurveOptions(19).planes);
    EXPECT_GT(tapCurveOptions(20).margin, tapCurveOptions(19).margin);
    EXPECT_EQ(tapCurveOptions(49).margin, 1);
    EXPECT_GT(tapCurveOptions(49).planes, tapCurveOptions(13).planes);
}

// Wraps a level built in code as a successful load with no error text, so the proofs can run on it
// without a file.
TapLevelLoad loaded(const TapLevel& l) { return {l, ""}; }

// Both planes stand at the border and face out, so neither waits and exactly 2 taps are needed.
// Only the move limit decides the verdict.
TapLevel twoFree(int moves) {
    TapLevel l;
    l.columns = 3;
    l.rows = 4;
    l.moves = moves;
    l.planes = {{{0, 0}, TapHeading::West}, {{2, 3}, TapHeading::East}};
    return l;
}

TEST(TapLevelProof, RefusesTooFewOrTooManySpareTapsAndWideFields) {
    struct Case {
        TapLevel level;
        const char* problem;
    };
    TapLevel wide = twoFree(4);
    wide.columns = 5;
    // With 2 taps needed and n - 1 allowed, limits of 2, 3 and 7 leave -1, 0 and 4 spare taps. The
    // limit of 4 used for the good level below leaves 1. The wide level has that good limit too,
    // so its shape alone is at fault.
    const Case cases[] = {
        {twoFree(2), "needs 2 taps, the limit of 2 moves allows 1"},
        {twoFree(3), "leaves 0 spare taps"},
        {twoFree(7), "leaves 4 spare taps"},
        {wide, "wider than tall"},
    };
    for (const Case& c : cases) {
        const TapLevelVerdict v = proveTapLevel(3, loaded(c.level), {});
        EXPECT_NE(v.problem.find(c.problem), std::string::npos) << v.problem;
    }
    const TapLevelVerdict fine = proveTapLevel(3, loaded(twoFree(4)), {});
    EXPECT_TRUE(fine.ok()) << fine.problem;
    EXPECT_EQ(fine.margin, 1);
    // The replay's verdict is the level's.
    const TapLevelVerdict inGame = proveTapLevel(3, loaded(twoFree(4)), [](int, const TapLevel&, std::span<const TapMove>) {
        return std::optional<std::string>("plane 1 crashed");
    });
    EXPECT_EQ(inGame.problem, "in the game: plane 1 crashed");
}

TEST(TapLevelProof, TheTutorialNeedsTheHelicopter) {
    TapLevel jam;
    jam.columns = 3;
    jam.rows = 5;
    jam.moves = 3;
    // Planes 0 and 1 face each other along column 1, so each waits for the other and no order of
    // taps frees them. Lifting plane 0 opens the column, and the 2 taps left fit the limit of 3
    // moves.
    jam.planes = {{{1, 0}, TapHeading::North}, {{1, 4}, TapHeading::South}, {{0, 2}, TapHeading::East}};
    const TapTutorialVerdict v = proveTapTutorial(loaded(jam));
    EXPECT_TRUE(v.ok()) << v.problem;
    EXPECT_EQ(v.with, (std::vector<TapMove>{{TapMove::Kind::Lift, 0}, {TapMove::Kind::Tap, 1}, {TapMove::Kind::Tap, 2}}));

    TapLevel free = jam;
    // Facing west, plane 1 leaves past (0, 4) and plane 0 can follow it. That makes 3 taps, which
    // is just what 4 moves allow.
    free.planes[1].heading = TapHeading::West;
    free.moves = 4;
    EXPECT_NE(proveTapTutorial(loaded(free)).problem.find("is won without the helicopter"), std::string::npos);
    // Clearable with all its taps but not in the moves given still needs the helicopter.
    free.moves = 3;
    const TapTutorialVerdict short_ = proveTapTutorial(loaded(free));
    EXPECT_TRUE(short_.ok()) << short_.problem;
    EXPECT_EQ(short_.without, "needs 3 taps, the limit allows 2");
    TapLevel stuck = jam;
    stuck.moves = 2; // one tap after the lift, two needed
    EXPECT_NE(proveTapTutorial(loaded(stuck)).problem.find("after the lift"), std::string::npos);
}

TEST(TapLevelProof, LevelsAlikeInAnyOrderAreTheSame) {
    TapLevel a = twoFree(4);
    TapLevel b = a;
    std::swap(b.planes[0], b.planes[1]);
    // Neither the order of the planes nor the move limit is part of the layout, but a plane's turn
    // is, as the second check shows.
    b.moves = 5;
    EXPECT_TRUE(sameTapLayout(a, b));
    b.planes[0].turn = 1;
    EXPECT_FALSE(sameTapLayout(a, b));
}

} // namespace
