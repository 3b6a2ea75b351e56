/*
 * Holds the swipe solver to answers reached in other ways: small levels whose solution is written
 * out by hand, and 300 random lots whose shortest solution comes from an exhaustive search. Both
 * that search and the last test drive SwipeBoard directly. Move lists found for the ring and the
 * random lots are also played through replaySwipeMoves, so a list of the right length that leaves
 * a piece behind still fails. The replay itself is tested at the end, on moves chosen by hand.
 */
#include "levels/swipe/solver.h"

#include "levels/swipe/board.h"
#include "swipe_fixtures.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>

using namespace content;
using swipe_fixtures::pinwheel;
using swipe_fixtures::ring;

namespace {

constexpr SwipeDirection F = SwipeDirection::Forward, B = SwipeDirection::Backward;

// Plain breadth-first search over whole boards, to hold the A* to.
int bfsMinimum(const SwipeLevel& level) {
    SwipeBoard start(level);
    // The position of each piece, in piece order, is the whole key, so boards reached by different
    // orders of moves count as one state.
    auto key = [](const SwipeBoard& b) {
        std::vector<uint8_t> k;
        for (int i = 0; i < b.pieceCount(); ++i) k.push_back(static_cast<uint8_t>(b.low(i)));
        return k;
    };
    // A board enters this map when it is queued, not when it is taken out, so it is queued once
    // and keeps the smallest move count.
    std::map<std::vector<uint8_t>, int> seen{{key(start), 0}};
    std::deque<SwipeBoard> queue{start};
    while (!queue.empty()) {
        SwipeBoard b = queue.front();
        queue.pop_front();
        const int g = seen[key(b)];
        // Boards leave the queue in order of move count, so the first empty one gives the minimum.
        if (b.piecesOnLot() == 0) return g;
        for (int i = 0; i < b.pieceCount(); ++i)
            for (SwipeDirection d : {F, B}) {
                if (!b.onLot(i)) continue;
                SwipeBoard next = b;
                // A swipe that moves nothing gives the same board again and is no step of the
                // search.
                if (!next.apply(i, d).moved()) continue;
                if (seen.emplace(key(next), g + 1).second) queue.push_back(next);
            }
    }
    // Every reachable board has been tried. The random test reads a negative result as unsolvable.
    return -1;
}

} // namespace

TEST(SwipeSolver, KnownAnswers) {
    // One piece whose nose faces an obstacle: it backs out.
    SwipeLevel backOut{3, 3, {{{1, 0}, Heading::North, 2}}, {{1, 2}}, {}, {}};
    SolveResult r = solveSwipeLevel(backOut);
    ASSERT_EQ(r.status, SolveStatus::Solved);
    EXPECT_EQ(r.moves, (std::vector<SwipeMove>{{0, B}}));

    // The ring: the slider goes aside first and leaves the other way last.
    r = solveSwipeLevel(ring());
    ASSERT_EQ(r.status, SolveStatus::Solved);
    // A fatal check, because front() and back() below need a list that isn't empty.
    ASSERT_EQ(r.moves.size(), 5u);
    EXPECT_EQ(r.moves.front(), (SwipeMove{0, F}));
    EXPECT_EQ(r.moves.back(), (SwipeMove{0, B}));
    EXPECT_TRUE(replaySwipeMoves(ring(), r.moves).allLeft);
}

TEST(SwipeSolver, NoSolutionAndLimits) {
    // Nothing can move: the search runs dry.
    EXPECT_EQ(solveSwipeLevel(pinwheel()).status, SolveStatus::NoSolution);
    // Obstacles both ways along its lane: refused before searching.
    SwipeLevel walled{5, 2, {{{1, 0}, Heading::East, 2}}, {{0, 0}, {4, 0}}, {}, {}};
    // The piece covers columns 1 and 2 and can still shift one cell east, but it can never leave.
    // Zero nodes shows that this was seen without a search.
    const SolveResult w = solveSwipeLevel(walled);
    EXPECT_EQ(w.status, SolveStatus::NoSolution);
    EXPECT_EQ(w.nodes, 0u);
    // A hurdle blocks like an obstacle.
    SwipeLevel hurdled{5, 2, {{{1, 0}, Heading::East, 2}}, {{0, 0}}, {{4, 0}}, {}};
    EXPECT_EQ(solveSwipeLevel(hurdled).status, SolveStatus::NoSolution);

    // The ring needs five moves. Running into the first limit leaves the answer open, so it has
    // its own status; a second limit of 4 moves rules out the five-move answer and counts as no
    // solution.
    EXPECT_EQ(solveSwipeLevel(ring(), {3, 200}).status, SolveStatus::LimitReached);
    EXPECT_EQ(solveSwipeLevel(ring(), {100000, 4}).status, SolveStatus::NoSolution);
    EXPECT_EQ(solveSwipeLevel(ring(), {100000, 5}).status, SolveStatus::Solved);
}

TEST(SwipeSolver, MatchesBreadthFirstSearchOnRandomLots) {
    // A fixed seed gives the same lots on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    int solvable = 0, withExtra = 0;
    for (int round = 0; round < 300; ++round) {
        // Half the lots start from the ring, so that slides aside, where an estimate could go wrong, are common.
        const bool fromRing = round % 2 == 0;
        SwipeLevel level = fromRing ? ring()
                                    : SwipeLevel{4 + static_cast<int>(rng() % 2), 4 + static_cast<int>(rng() % 2), {}, {}, {}, {}};
        // Ring lots aim for 5 to 8 pieces and empty ones for 2 to 5. A crowded lot may not reach
        // its number in 60 tries and is then used as it is.
        const int wanted = (fromRing ? 5 : 2) + static_cast<int>(rng() % 4);
        for (int tries = 0; tries < 60 && static_cast<int>(level.pieces.size()) < wanted; ++tries) {
            SwipeLevel next = level;
            if (rng() % 5 == 0)
                next.obstacles.push_back({static_cast<int>(rng() % 7), static_cast<int>(rng() % 5)});
            else
                next.pieces.push_back({{static_cast<int>(rng() % 7), static_cast<int>(rng() % 5)},
                                       static_cast<Heading>(rng() % 4), 2 + static_cast<int>(rng() % 2)});
            // Random cells can clash or fall outside a small lot, so each addition is made on a
            // copy and kept only if the check finds no problem.
            if (!checkSwipeLevel(next)) level = next;
        }
        if (level.pieces.empty()) continue;
        const int expected = bfsMinimum(level);
        const SolveResult r = solveSwipeLevel(level);
        ASSERT_NE(r.status, SolveStatus::LimitReached);
        if (expected < 0) {
            EXPECT_EQ(r.status, SolveStatus::NoSolution) << writeSwipeLevel(level);
            continue;
        }
        ++solvable;
        // Each piece needs at least one swipe to leave, so a minimum above the piece count means
        // that some piece had to move twice.
        withExtra += expected > static_cast<int>(level.pieces.size());
        ASSERT_EQ(r.status, SolveStatus::Solved) << writeSwipeLevel(level);
        // Only the lengths are compared, since a lot can have several shortest solutions.
        EXPECT_EQ(static_cast<int>(r.moves.size()), expected) << writeSwipeLevel(level);
        EXPECT_TRUE(replaySwipeMoves(level, r.moves).allLeft);
    }
    // Without these floors the test could pass on lots that are nearly all unsolvable or need no
    // piece to step aside.
    EXPECT_GT(solvable, 100);
    EXPECT_GT(withExtra, 50);
}

TEST(SwipeReplay, StopsAgainstWhatIsInTheWayAndReportsBadMoves) {
    // Piece 0 drives east into piece 1 and stops next to it; backward it then leaves west.
    SwipeLevel level{5, 3, {{{0, 1}, Heading::East, 2}, {{4, 0}, Heading::North, 3}}, {}, {}, {}};
    SwipeBoard board(level);
    // The piece starts on columns 0 and 1, and piece 1 fills column 4. The nose therefore stops at
    // column 3 and the tail at 2, which is the value reported.
    EXPECT_EQ(board.apply(0, F).to, 2);
    EXPECT_EQ(board.current(0).tail, (GridCell{2, 1}));
    EXPECT_FALSE(board.apply(0, F).moved());
    EXPECT_TRUE(board.apply(0, B).left());

    const std::vector<SwipeMove> moves{{0, F}, {0, F}, {0, B}, {1, F}};
    SwipeReplay r = replaySwipeMoves(level, moves);
    EXPECT_TRUE(r.allLeft);
    // The second forward swipe moves nothing, yet it counts as played as well as idle.
    EXPECT_EQ(r.movesPlayed, 4);
    EXPECT_EQ(r.idleMoves, 1);

    const std::vector<SwipeMove> again{{1, F}, {1, B}};
    r = replaySwipeMoves(level, again);
    EXPECT_FALSE(r.allLeft);
    // Messages count moves from one but pieces from zero, so the second move of the list is "move
    // 2" while the piece keeps its index.
    EXPECT_EQ(r.problem, "move 2 swipes piece 1, which has already left");
    const std::vector<SwipeMove> unknown{{2, F}};
    EXPECT_EQ(replaySwipeMoves(level, unknown).problem, "move 1 names piece 2, the level has 2");
}
