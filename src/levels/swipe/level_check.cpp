// Static and replay proofs of shipped swipe levels.
#include "levels/swipe/level_check.h"

#include "levels/swipe/generator.h"
#include "levels/text.h"

#include <algorithm>
#include <tuple>

namespace content {

namespace {

// Two levels are alike when they hold the same things, in whatever order the file lists them.
SwipeLevel canonical(SwipeLevel level) {
    // Rows compare before columns. Any fixed order of cells would do, as long as both levels being
    // compared go through the same one.
    auto cellKey = [](GridCell c) { return std::tuple(c.row, c.column); };
    auto byCell = [&](GridCell a, GridCell b) { return cellKey(a) < cellKey(b); };
    // Tail, heading and length are all of a piece's fields, so pieces that tie are equal and their
    // order cannot affect the comparison.
    std::sort(level.pieces.begin(), level.pieces.end(), [&](const SwipePiece& a, const SwipePiece& b) {
        return std::tuple(cellKey(a.tail), a.heading, a.length) < std::tuple(cellKey(b.tail), b.heading, b.length);
    });
    std::sort(level.obstacles.begin(), level.obstacles.end(), byCell);
    std::sort(level.hurdles.begin(), level.hurdles.end(), byCell);
    std::sort(level.pedestrians.begin(), level.pedestrians.end(), [&](const SwipePedestrian& a, const SwipePedestrian& b) {
        return std::tuple(cellKey(a.from), cellKey(a.to)) < std::tuple(cellKey(b.from), cellKey(b.to));
    });
    std::sort(level.zones.begin(), level.zones.end(), [&](const SwipeZone& a, const SwipeZone& b) {
        return std::tuple(a.kind, cellKey(a.cell)) < std::tuple(b.kind, cellKey(b.cell));
    });
    return level;
}

} // namespace

bool sameLayout(const SwipeLevel& a, const SwipeLevel& b) { return canonical(a) == canonical(b); }

// Runs the static checks before the search, and the replays after it because they need its
// solution. The first problem ends the check and keeps the fields filled so far. Until the search
// has run, status holds its default NoSolution, so read problem, not status, for the reason a
// level failed.
LevelVerdict checkLevel(int index, const SwipeLevelLoad& load, const SolveLimits& limits, const GameReplay& replay) {
    LevelVerdict v;
    v.index = index;
    v.budget = bossMoveBudget(index);
    if (!load.ok()) {
        v.problem = load.error;
        return v;
    }
    const SwipeLevel& level = *load.level;
    v.loaded = true;
    v.pieces = static_cast<int>(level.pieces.size());
    for (size_t w = 0; w < level.pedestrians.size(); ++w)
        for (GridCell c : pedestrianCells(level.pedestrians[w]))
            if (!quietCell(level, c)) {
                v.problem = cat("pedestrians[", w, "] walks on cell (", c.column, ", ", c.row,
                                "), which a piece can drive over");
                return v;
            }
    // The solver knows nothing of fail zones, so no piece may ever reach one.
    for (size_t z = 0; z < level.zones.size(); ++z)
        if (level.zones[z].kind == ZoneKind::Fail && !quietCell(level, level.zones[z].cell)) {
            v.problem = cat("zones[", z, "] fails the level on cell (", level.zones[z].cell.column, ", ",
                            level.zones[z].cell.row, "), which a piece can drive over");
            return v;
        }
    const SolveResult solved = solveSwipeLevel(level, limits);
    v.status = solved.status;
    v.nodes = solved.nodes;
    // Running out of the search limits fails the level too, though it may still have a solution.
    if (solved.status != SolveStatus::Solved) {
        v.problem = solveStatusName(solved.status);
        return v;
    }
    // Stored before the checks below, so a verdict that fails one of them still carries the moves.
    v.solution = solved.moves;
    v.minSwipes = static_cast<int>(solved.moves.size());
    v.depth = removalDepth(level, solved.moves);
    const SwipeReplay played = replaySwipeMoves(level, solved.moves);
    if (!played.allLeft) {
        v.problem = cat("the solution replayed on the lot leaves pieces behind", played.problem.empty() ? "" : ": ",
                        played.problem);
        return v;
    }
    if (const int walker = pedestrianInTheWay(level, played.swept); walker >= 0) {
        v.problem = cat("pedestrians[", walker, "] walks where the solution drives");
        return v;
    }
    // The solver's move count is the minimum, so no other solution could fit either. With a budget
    // of 21, 20 swipes pass and 21 fail.
    if (v.budget && v.minSwipes > usableSwipes(*v.budget)) {
        v.problem = cat("needs ", v.minSwipes, " swipes, the budget of ", *v.budget, " allows ", usableSwipes(*v.budget));
        return v;
    }
    if (replay)
        if (auto failed = replay(index, level, solved.moves)) v.problem = cat("in the game: ", *failed);
    return v;
}

LevelSetCheck checkLevelDirectory(const std::string& directory, const SolveLimits& limits, const GameReplay& replay,
                                  int count) {
    if (count < 0) count = swipe_limits::kLevelCount;
    LevelSetCheck out;
    out.replayedInGame = static_cast<bool>(replay);
    std::vector<std::optional<SwipeLevel>> seen; // canonical forms
    for (int index = 0; index < count; ++index) {
        const SwipeLevelLoad load = loadSwipeLevelFile(cat(directory, "/", swipeLevelFileName(index)));
        LevelVerdict v = checkLevel(index, load, limits, replay);
        // Only the later of two alike levels fails: if 3 and 7 match, 7 is reported as the same as
        // 3. The ok() test skips levels that already failed and ends the loop at the first match.
        // It also keeps load.level from being read after a failed load, which relies on that load
        // carrying a non-empty error.
        for (size_t other = 0; v.ok() && other < seen.size(); ++other)
            if (seen[other] && *seen[other] == canonical(*load.level)) v.problem = cat("the same as level ", other);
        // A level that did not load still takes a slot, so that a position in seen equals the
        // level number used in the message.
        seen.push_back(load.ok() ? std::optional(canonical(*load.level)) : std::nullopt);
        // Counted before the move below, which may empty the problem text that ok() reads.
        out.failures += !v.ok();
        out.levels.push_back(std::move(v));
    }
    return out;
}

} // namespace content
