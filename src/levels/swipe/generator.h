// Makes swipe-mode levels: rings that cost an extra swipe are planted, pieces are laid one by one so that
// each has a way out past the ones laid before it (which proves the lot solvable), then single pieces are
// moved while the solver says the lot is no easier, until it is as hard as asked.
#pragma once

#include "levels/swipe/solver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct GenerateOptions {
    uint64_t seed = 1;
    int index = 0;        // level index: mixed into the seed; a boss level's budget caps the swipes
    int columns = 6;
    int rows = 8;
    int pieces = 10;
    int obstacles = 0;
    int hurdles = 0;
    int pedestrians = 0;
    int minSwipes = 0;    // the shortest solution must be at least this long; above `pieces` plants rings
    int maxSwipes = 0;    // ... and at most this long (0: no bound but a boss budget)
    int blocked = 0;      // pieces that cannot leave with the first swipe, at least
    int depth = 0;        // length of the longest chain of pieces waiting for one another, at least
    int longPercent = 25; // share of three-cell pieces
    int rounds = 400;     // changes tried before giving up
    size_t nodeLimit = 300'000;
};

struct GeneratedLevel {
    bool ok = false;
    SwipeLevel level;
    std::vector<SwipeMove> solution; // a shortest one
    int depth = 0;
    int blocked = 0;
    int rounds = 0;                  // changes tried
    std::string problem;             // why it failed, when not ok
};

GeneratedLevel generateSwipeLevel(const GenerateOptions& options);

// Pieces that cannot leave with their first swipe, either way.
int blockedAtStart(const SwipeLevel& level);

// The longest chain of swipes in the solution each of which needs the one before it (to have moved out of
// its way, or to be the same piece's earlier swipe). A lot cleared in any order has depth 1.
int removalDepth(const SwipeLevel& level, std::span<const SwipeMove> solution);

// A cell no piece can ever cover: no piece moving along its row lies in that row, and none moving along
// its column lies in that column. Pedestrians walk only on such cells.
bool quietCell(const SwipeLevel& level, GridCell c);

} // namespace content
