// Makes tap-mode levels from a seed and a target: walks and markers are laid first, then planes one by
// one, each chosen among random candidates (turning ones aimed at a marker) that leave the level
// winnable and make it harder; then single planes are replaced while the level gets no easier, until
// as many planes are blocked at the start and the chains are as deep as asked. Every plane's arrow is
// kept honest: a plane with a turn code takes all the turns its code promises.
#pragma once

#include "levels/tap/solver.h"

#include <cstdint>
#include <string>

namespace content {

struct TapGenerateOptions {
    uint64_t seed = 1;
    int columns = 5;
    int rows = 7;
    int planes = 8;
    int markers = 3;
    int turnPercent = 30;  // planes that turn once (codes 1 and 2)
    int uturnPercent = 0;  // planes that turn twice (codes 3 and 4)
    int closePercent = 30; // U-turns whose second marker is on the very next cell
    int pedestrians = 0;
    int blocked = 0; // planes that cannot leave with the first tap, at least
    int depth = 1;   // the longest chain of planes waiting for one another, at least
    int margin = 2;  // spare taps: the limit is the planes, the margin and the losing tap
    int rounds = 400; // replacements tried before giving up
};

struct TapGenerated {
    bool ok = false;
    TapLevel level;
    TapSolution solution;
    int blocked = 0;
    int rounds = 0;
    std::string problem; // why it failed, when not ok
};

TapGenerated generateTapLevel(const TapGenerateOptions& options);

} // namespace content
