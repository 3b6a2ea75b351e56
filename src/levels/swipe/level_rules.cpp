/*
 * Answers three questions from a 0-based level number: whether it is a boss level, which scenery
 * and prop sets it shows, and how many moves it starts with. Scenery goes through a list of bands,
 * each giving a choice or nothing, while the other two use a formula and a lookup table. The
 * functions keep no changing state, so they can be called in any order.
 */
#include "levels/swipe/level_rules.h"

#include <algorithm>
#include <initializer_list>

namespace Game {
namespace {

bool oneOf(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

SceneryChoice scenery(int set) { return {set, std::nullopt, std::nullopt, false}; }
SceneryChoice withProps(int set, int off, int on) { return {set, off, on, false}; }

// One band of the table: special rows first, then the band's own range (the first match wins).
struct Row {
    // Borrows the braced list, which lives only until the band() call it is written in has
    // finished, so a Row must not be kept.
    std::initializer_list<int> levels;
    SceneryChoice choice;
};

// The listed rows are tried before the range, so they can also claim a level outside it: 24 takes
// scenery 4 although its band ends at 23, and 99 takes scenery 13 although its band ends at 98.
std::optional<SceneryChoice> band(int level, int first, int last, std::initializer_list<Row> rows,
                                  SceneryChoice otherwise) {
    for (const Row& r : rows)
        if (oneOf(level, r.levels)) return r.choice;
    if (level >= first && level <= last) return otherwise;
    return std::nullopt;
}

} // namespace

// The upper bound matters: 54 % 5 is also 4, and 54 has a move budget below, yet it does not count
// as a boss level here.
bool isBossLevel(int level) { return level >= 4 && level <= 49 && level % 5 == 4; }

SceneryChoice sceneryFor(int level) {
    // Each band is applied in turn. No level matches two bands, so the one that matches decides.
    SceneryChoice copy13 = scenery(13);
    copy13.copySceneryIntoSpawnSlot = true;
    const std::optional<SceneryChoice> bands[] = {
        band(level, 0, 9, {{{4, 9}, scenery(1)}}, scenery(0)),
        band(level, 10, 23, {{{14, 19, 24}, scenery(4)}, {{22}, scenery(3)}}, scenery(2)),
        band(level, 25, 48, {{{29, 34, 39, 44, 49}, scenery(7)}, {{35, 41, 46, 47}, scenery(6)}}, scenery(5)),
        band(level, 50, 74, {{{54, 59, 64, 69, 74}, scenery(10)}, {{61, 62, 63, 67, 72}, scenery(9)}}, scenery(8)),
        band(level, 75, 98, {{{79, 84, 89, 94, 99}, scenery(13)}, {{85, 91, 96, 97}, scenery(12)}}, scenery(11)),
        band(level, 100, 124,
             {{{104, 109, 114, 119, 124}, withProps(10, 4, 5)}, {{111, 112, 113, 117, 122}, withProps(9, 2, 3)}},
             withProps(8, 0, 1)),
        band(level, 125, 148,
             {{{129, 134, 139}, withProps(13, 10, 11)}, {{135, 141, 146, 147}, withProps(12, 8, 9)}},
             withProps(11, 6, 7)),
        band(level, 150, 174, {{{154, 159, 164, 169, 174}, scenery(9)}, {{161, 162, 163, 167, 172}, scenery(10)}},
             scenery(8)),
        band(level, 175, 198, {{{179, 184, 189}, copy13}, {{185, 191, 196, 197}, scenery(12)}}, scenery(11)),
    };
    SceneryChoice choice;
    for (const auto& b : bands)
        if (b) choice = *b;
    return choice;
}

std::optional<int> moveBudget(int level) {
    struct Budget {
        int level, moves;
    };
    static constexpr Budget table[] = {{4, 21},  {9, 23},  {14, 22}, {19, 23}, {24, 24}, {29, 27},
                                       {34, 30}, {39, 35}, {44, 36}, {49, 70}, {54, 55}, {59, 55},
                                       {64, 55}, {69, 55}, {74, 55}, {79, 55}, {84, 50}};
    for (const Budget& b : table)
        if (b.level == level) return b.moves;
    return std::nullopt;
}

} // namespace Game
