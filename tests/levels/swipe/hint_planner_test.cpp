// The hint's search: in slices it finds what the solver finds in one go, it remembers every lot on the way
// of a solution it found, and it tells a lot that cannot be cleared, or not within the swipes left.
#include "levels/swipe/hint_planner.h"

#include "levels/swipe/board.h"
#include "swipe_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace content;

namespace {

// If the file does not load, the failure is recorded and an empty level returned, so the optional
// is never dereferenced without a value.
SwipeLevel shipped(int index) {
    const SwipeLevelLoad load =
        loadSwipeLevelFile(std::string(HX_SOURCE_ASSETS) + "/levels/swipe/" + swipeLevelFileName(index));
    EXPECT_TRUE(load.ok()) << load.error;
    return load.ok() ? *load.level : SwipeLevel{};
}

// At the start a piece's number is its place in the list. Pedestrians are dropped because lotOf
// leaves them out too, and both must describe the starting lot alike.
HintLot wholeLot(const SwipeLevel& level) {
    HintLot lot{level, {}};
    lot.level.pedestrians.clear();
    for (size_t i = 0; i < level.pieces.size(); ++i) lot.ids.push_back(int(i));
    return lot;
}

// The lot a board stands for, its pieces numbered as in the level it started from.
HintLot lotOf(const SwipeBoard& board, const SwipeLevel& level) {
    HintLot lot{{level.columns, level.rows, {}, level.obstacles, level.hurdles, {}}, {}};
    for (int i = 0; i < board.pieceCount(); ++i)
        if (board.onLot(i)) {
            // A piece that has left is skipped, so place and number drift apart: with piece 1 gone
            // from four, the lot lists three pieces with ids 0, 2 and 3. The hint's move names the
            // id, not the place.
            lot.level.pieces.push_back(board.current(i));
            lot.ids.push_back(i);
        }
    return lot;
}

// think() returns nothing until its search is done, so it is called again with the same lot, as a
// game would do once a frame. The cap on the rounds turns a search that never ends into a failure
// instead of a hang.
HintKnowledge thinkThrough(HintPlanner& planner, const HintLot& lot, size_t slice = 1000) {
    for (int frame = 0; frame < 100000; ++frame)
        if (auto k = planner.think(lot, slice)) return *k;
    ADD_FAILURE() << "never answered";
    return {};
}

// The ring with its stopper a hurdle: standing, the slider must first slide aside against it.
SwipeLevel ringWithHurdle() {
    SwipeLevel l = swipe_fixtures::ring();
    // Relies on ring() listing the stopper at (6,1) first; another order there would remove the
    // wrong obstacle.
    l.obstacles.erase(l.obstacles.begin()); // (6,1)
    l.hurdles = {{6, 1}};
    return l;
}

} // namespace

TEST(SwipeSearch, InSlicesFindsWhatTheSolverFindsInOneGo) {
    for (const SwipeLevel& level : {shipped(8), shipped(49), swipe_fixtures::ring(), swipe_fixtures::pinwheel()})
        for (size_t slice : {size_t(1), size_t(7), size_t(5000)}) {
            const SolveResult whole = solveSwipeLevel(level);
            SwipeSearch search(level);
            // Starts at 1 because the call that finishes the search ends the loop without being
            // counted.
            int slices = 1;
            while (!search.advance(slice)) ++slices;
            EXPECT_EQ(search.result().status, whole.status);
            EXPECT_EQ(search.result().moves, whole.moves);
            // Equal node counts show that slicing changes nothing in the search itself, not just
            // that the answers agree.
            EXPECT_EQ(search.result().nodes, whole.nodes);
            // A search that expands a single state may end within its first slice, so it is left
            // out of this check.
            if (slice == 1 && whole.expanded > 1) {
                EXPECT_GT(slices, 1) << "one state a slice is many slices";
            }
        }
}

TEST(HintPlanner, AnswersTheStartAsTheSolverAndKnowsEveryLotOnItsWay) {
    const SwipeLevel level = shipped(8);
    const SolveResult solved = solveSwipeLevel(level);
    ASSERT_EQ(solved.status, SolveStatus::Solved);
    HintPlanner planner;
    const HintKnowledge start = thinkThrough(planner, wholeLot(level), 3);
    EXPECT_EQ(start.first, (HintMove{solved.moves[0].piece, solved.moves[0].direction}));
    EXPECT_EQ(start.swipes, int(solved.moves.size()));
    EXPECT_FALSE(planner.thinking());

    // Plays the solution and asks known(), which gets no slice to search with, before every move.
    // For a solution of n moves the lot after k of them must report n - k left, with move k as the
    // next. The emptied lot is not asked about.
    SwipeBoard board(level);
    for (size_t k = 0; k < solved.moves.size(); ++k) {
        const auto known = planner.known(lotOf(board, level));
        ASSERT_TRUE(known) << "after " << k << " moves";
        EXPECT_EQ(known->swipes, int(solved.moves.size() - k));
        EXPECT_EQ(known->first, (HintMove{solved.moves[k].piece, solved.moves[k].direction}));
        board.apply(solved.moves[k].piece, solved.moves[k].direction);
    }
}

TEST(HintPlanner, AfterAWrongSwipeItsMoveIsOnAShortestWayFromTheNewLot) {
    const SwipeLevel level = shipped(12);
    const SolveResult solved = solveSwipeLevel(level);
    ASSERT_EQ(solved.status, SolveStatus::Solved);
    HintPlanner planner;
    thinkThrough(planner, wholeLot(level));
    int tried = 0;
    // Every swipe off the solution's way that moves something.
    for (int piece = 0; piece < int(level.pieces.size()); ++piece)
        for (SwipeDirection d : {SwipeDirection::Forward, SwipeDirection::Backward}) {
            // The solver's own first move leads to a lot the planner already knows, so it would
            // not test a new search.
            if (SwipeMove{piece, d} == solved.moves[0]) continue;
            SwipeBoard board(level);
            // A swipe that moves nothing leaves the lot as it was, which is known already.
            if (!board.apply(piece, d).moved()) continue;
            const HintLot after = lotOf(board, level);
            const HintKnowledge hint = thinkThrough(planner, after);
            ASSERT_EQ(hint.status, SolveStatus::Solved);
            // The new lot is solved afresh for comparison. Several shortest ways may exist, so the
            // hinted move is not compared with the solver's; instead, making it must bring the
            // shortest count down by exactly one.
            const SolveResult fromThere = solveSwipeLevel(after.level);
            EXPECT_EQ(hint.swipes, int(fromThere.moves.size()));
            board.apply(hint.first.piece, hint.first.direction);
            EXPECT_EQ(int(solveSwipeLevel(lotOf(board, level).level).moves.size()), hint.swipes - 1)
                << "piece " << piece << (d == SwipeDirection::Forward ? " forward" : " backward");
            ++tried;
        }
    // Without this the test would also pass if the loops had skipped every swipe.
    EXPECT_GT(tried, 3);
}

TEST(HintPlanner, ALoweredHurdleOpensAShorterWayAndTheHintTakesIt) {
    const SwipeLevel standing = ringWithHurdle();
    SwipeLevel lowered = standing;
    lowered.hurdles.clear();
    // One planner answers for both lots. If its memory ignored hurdles, the second question would
    // get the first one's answer of 5.
    HintPlanner planner;
    const HintKnowledge before = thinkThrough(planner, wholeLot(standing));
    const HintKnowledge after = thinkThrough(planner, wholeLot(lowered));
    EXPECT_EQ(before.swipes, 5);
    EXPECT_EQ(after.swipes, 4);
    // The slider now leaves at once over the hurdle's cell instead of sliding aside.
    SwipeBoard board(lowered);
    EXPECT_TRUE(board.apply(after.first.piece, after.first.direction).left());
    EXPECT_EQ(thinkThrough(planner, lotOf(board, lowered)).swipes, 3);
}

TEST(HintPlanner, VerdictsForLotsThatCannotBeClearedOrNotInTime) {
    HintPlanner planner;
    const HintKnowledge stuck = thinkThrough(planner, wholeLot(swipe_fixtures::pinwheel()));
    EXPECT_EQ(stuck.status, SolveStatus::NoSolution);
    const HintKnowledge five = thinkThrough(planner, wholeLot(swipe_fixtures::ring()));
    // Limits this small make the search stop on level 49 before it has an answer, which is a
    // different outcome from proving there is none.
    HintPlanner tiny(SolveLimits{2, 200});
    const HintKnowledge gaveUp = thinkThrough(tiny, wholeLot(shipped(49)));
    EXPECT_EQ(gaveUp.status, SolveStatus::LimitReached);

    struct Case {
        const HintKnowledge& knowledge;
        std::optional<int> swipesLeft;
        HintVerdict verdict;
    };
    // No swipe count means there is no budget to run out of. A budget equal to the need is enough,
    // so 5 left for 5 swipes is still a move and 4 is too few. A lot without a solution says so
    // even with 50 left, because more swipes would not help.
    const Case cases[] = {
        {stuck, std::nullopt, HintVerdict::NoSolution}, {stuck, 50, HintVerdict::NoSolution},
        {five, std::nullopt, HintVerdict::Move},        {five, 5, HintVerdict::Move},
        {five, 4, HintVerdict::TooFewMoves},            {five, 0, HintVerdict::TooFewMoves},
        {gaveUp, std::nullopt, HintVerdict::TooHard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hintVerdict(c.knowledge, c.swipesLeft), c.verdict)
            << solveStatusName(c.knowledge.status) << " with " << c.swipesLeft.value_or(-1) << " left";
}

TEST(HintPlanner, KeysTellPiecesByNumberAndIgnoreTheOrderOfBlockers) {
    HintLot a = wholeLot(swipe_fixtures::ring());
    HintLot b = a;
    // The same blockers in another order are the same lot, so what was found for one must be found
    // for the other.
    std::reverse(b.level.obstacles.begin(), b.level.obstacles.end());
    EXPECT_EQ(HintPlanner::keyOf(a), HintPlanner::keyOf(b));
    b.ids[0] = 7; // another game piece in the same cells: its move would name another piece
    EXPECT_NE(HintPlanner::keyOf(a), HintPlanner::keyOf(b));
    HintLot c = a;
    // An obstacle already stands on (6,1), so the blocked cells are unchanged. The keys must
    // differ all the same: a hurdle there counts as something other than an obstacle.
    c.level.hurdles = {{6, 1}};
    EXPECT_NE(HintPlanner::keyOf(a), HintPlanner::keyOf(c));
}
