// Small hand-built tap fields with known answers, shared by the solver's tests and the tests that play
// them in the game.
#pragma once

#include "levels/tap/level.h"

#include <vector>

namespace tap_fields {

using content::TapCell;
using content::TapLevel;
using content::TapPedestrian;
using content::TapPlane;
using H = content::TapHeading;

inline TapLevel field(int columns, int rows, std::vector<TapPlane> planes, std::vector<TapCell> markers = {},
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
inline TapLevel waits() { return field(3, 4, {{{1, 0}, H::North}, {{1, 2}, H::East}}); }

// Plane 0 turns right at (0, 2), right again at (2, 2) and comes back south through plane 1's stand;
// plane 2 stands beyond the first marker, where a plane that turns never goes.
inline TapLevel uTurn() {
    return field(4, 5, {{{0, 0}, H::North, 3}, {{2, 0}, H::East}, {{0, 4}, H::North}}, {{0, 2}, {2, 2}});
}

// Plane 0 turns right at (0, 2); the marker on the very next cell comes during its re-arm delay and is
// ignored, the one at (3, 2) turns it south and out. Acting on (1, 2), as a close U-turn does, would
// send it south into plane 1.
inline TapLevel rearm(bool close) {
    return field(4, 5, {{{0, 0}, H::North, 3, close}, {{1, 0}, H::North}}, {{0, 2}, {1, 2}, {3, 2}});
}

inline TapLevel noseToNose() { return field(3, 4, {{{1, 0}, H::North}, {{1, 3}, H::South}, {{0, 1}, H::East}}); }

} // namespace tap_fields
