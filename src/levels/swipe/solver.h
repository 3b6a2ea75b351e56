// Fewest swipes that clear a swipe-mode level, found by A* over the pieces' positions.
#pragma once

#include "levels/swipe/board.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace content {

struct SolveLimits {
    size_t maxNodes = 3'000'000; // states kept in memory before the search gives up
    int maxSwipes = 200;         // longer solutions are not looked for: NoSolution then means none this short
};

enum class SolveStatus { Solved, NoSolution, LimitReached };

struct SolveResult {
    SolveStatus status = SolveStatus::NoSolution;
    std::vector<SwipeMove> moves; // a shortest solution, in order, when solved
    size_t nodes = 0;             // states stored
    size_t expanded = 0;          // states whose moves were tried
};

SolveResult solveSwipeLevel(const SwipeLevel& level, const SolveLimits& limits = {});

// The same search, done a slice at a time, so a caller with a frame to keep (the in-game hint) can spread
// it over several frames. Slices of any size give the result solveSwipeLevel gives.
class SwipeSearch {
public:
    explicit SwipeSearch(const SwipeLevel& level, const SolveLimits& limits = {});
    ~SwipeSearch();
    SwipeSearch(const SwipeSearch&) = delete;
    SwipeSearch& operator=(const SwipeSearch&) = delete;

    // Takes at most `states` states from the queue; true once the search is over.
    bool advance(size_t states);
    bool done() const;
    // Meaningful once done.
    const SolveResult& result() const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

const char* solveStatusName(SolveStatus status);

} // namespace content
