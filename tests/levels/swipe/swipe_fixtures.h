// Small lots with known answers, shared by the swipe content tests.
#pragma once

#include "levels/swipe/level.h"

namespace swipe_fixtures {

using content::GridCell;
using content::Heading;
using content::SwipeLevel;

// Four pieces in a ring walled by obstacles: piece 0 must slide aside first, so it takes five swipes.
inline SwipeLevel ring() {
    SwipeLevel l;
    l.columns = 7;
    l.rows = 5;
    l.pieces = {{{3, 1}, Heading::East, 2},   // the slider, room at (5,1), stopper at (6,1)
                {{3, 2}, Heading::North, 2},  // waits for column 3 below it
                {{1, 3}, Heading::East, 2},   // waits for row 3 to its east
                {{2, 1}, Heading::North, 2}}; // waits for column 2 above it, shuts the slider in
    l.obstacles = {{6, 1}, {3, 4}, {0, 3}, {2, 0}};
    return l;
}

// Four pieces that each face the next one round an empty centre, backs to obstacles: nothing can move.
inline SwipeLevel pinwheel() {
    SwipeLevel l;
    l.columns = 5;
    l.rows = 5;
    l.pieces = {{{1, 1}, Heading::East, 2},
                {{3, 1}, Heading::North, 2},
                {{3, 3}, Heading::West, 2},
                {{1, 3}, Heading::South, 2}};
    l.obstacles = {{0, 1}, {3, 0}, {4, 3}, {1, 4}};
    return l;
}

} // namespace swipe_fixtures
