// The curve climbs in steps of four levels, eases off right after each boss level and on every tenth
// level, and levels out from about level 150 on, where lots stay full and only the layouts change.
// Boss levels (every fifth up to 49) are the largest lots of their stretch and aim at a few swipes
// under their budget.
#include "difficulty_curve.h"

#include "levels/swipe/level.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace leveltool {

namespace {

struct Boss {
    int index, columns, rows, pieces, rings, obstacles, hurdles, pedestrians, depth;
};
// Shortest solution = pieces + rings, which sits three to five swipes under the usable budget.
constexpr std::array<Boss, 8> kBosses{{
    {14, 6, 8, 16, 1, 1, 1, 0, 5},  // budget 22: 17 of 21
    {19, 6, 9, 17, 1, 1, 1, 1, 5},  // budget 23: 18 of 22
    {24, 7, 9, 18, 1, 1, 1, 1, 6},  // budget 24: 19 of 23
    {29, 7, 9, 21, 1, 1, 2, 0, 6},  // budget 27: 22 of 26
    {34, 7, 10, 24, 1, 0, 2, 1, 7}, // budget 30: 25 of 29
    {39, 7, 10, 28, 1, 0, 1, 0, 7}, // budget 35: 29 of 34
    {44, 7, 10, 30, 0, 0, 1, 0, 7}, // budget 36: 30 of 35
    {49, 8, 12, 38, 1, 0, 2, 0, 8}, // budget 70: as many as a portrait lot holds, far under it
}};

struct Lot {
    int columns, rows;
};
constexpr std::array<Lot, 7> kLots{{{6, 7}, {6, 8}, {6, 8}, {6, 9}, {7, 9}, {7, 10}, {7, 10}}};

} // namespace

uint64_t curveSeed(int index, int attempt) {
    return 0x48584C56ull + static_cast<uint64_t>(index) * 1000003ull + static_cast<uint64_t>(attempt) * 7919ull;
}

content::GenerateOptions curveOptions(int index) {
    content::GenerateOptions o;
    o.index = index;
    o.longPercent = 20;
    o.rounds = 600;
    for (const Boss& b : kBosses)
        if (b.index == index) {
            o.columns = b.columns;
            o.rows = b.rows;
            o.pieces = b.pieces;
            o.minSwipes = b.pieces + b.rings;
            o.obstacles = b.obstacles;
            o.hurdles = b.hurdles;
            o.pedestrians = b.pedestrians;
            o.depth = b.depth;
            o.blocked = b.pieces / 2;
            o.longPercent = 5;
            return o;
        }

    // Steps of four levels; progress reaches 1 at level 148.
    const int step = (index - kFirstGeneratedLevel) / 4;
    const double progress = std::pow(std::min(1.0, step / 34.0), 0.7); // quicker at first
    const bool breather = (index <= 50 && index % 5 == 0) || index % 10 == 0;
    const Lot lot = kLots[static_cast<size_t>(std::min<int>(kLots.size() - 1, static_cast<int>(progress * 6.5)))];
    o.columns = lot.columns;
    o.rows = lot.rows - ((index % 7 == 3 && lot.rows > 7) ? 1 : 0); // an odd shorter lot for variety
    const int rings = index < 20 || breather ? 0 : (index < 60 ? (index % 3 == 0 ? 1 : 0) : (index % 4 == 1 ? 0 : 1));
    o.pedestrians = index < 22 ? 0 : (index < 60 ? (index % 5 == 2 ? 1 : 0) : (index < 120 ? (index % 3 == 0 ? 1 : 0) : (index % 4 == 0 ? 2 : index % 2)));
    // Walks keep whole lanes free of pieces and rings bring their own walls, so both take room.
    const double fill = 0.52 + 0.26 * progress - (breather ? 0.10 : 0.0) - 0.07 * o.pedestrians - 0.05 * rings;
    const double averageLength = 2.0 + o.longPercent / 100.0;
    o.pieces = std::max(4, static_cast<int>(std::lround(fill * o.columns * o.rows / averageLength)));
    o.depth = std::max(2, 3 + static_cast<int>(std::lround(7 * progress)) - (breather ? 2 : 0));
    o.blocked = static_cast<int>(std::lround(o.pieces * (0.30 + 0.25 * progress)));
    o.minSwipes = o.pieces + rings;
    o.obstacles = index < 20 ? index % 2 : 1 + index % 3;
    o.hurdles = index < 15 ? 0 : (index < 40 ? (index % 4 == 3 ? 1 : 0) : (index < 100 ? (index % 3 == 0 ? 1 : 0) + (index % 7 == 0) : 1 + (index % 4 == 0)));
    return o;
}

} // namespace leveltool
