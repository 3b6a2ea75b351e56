// Static and replay proofs of shipped tap levels.
#include "levels/tap/check.h"

#include "levels/text.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace content {

namespace {

// Judges tap levels by running them through a fixed chain of checks, where the first failure
// writes the verdict's problem and returns, so later fields keep their defaults. One analysis of a
// level feeds the solver, and the solver's taps are weighed against the move limit before the
// optional replay plays them. The directory pass loads the numbered levels in order, compares them
// with the ones before and counts failures. That comparison sorts copies of both levels, so list
// order does not matter.
TapLevel canonical(TapLevel level) {
    auto key = [](TapCell c) { return std::tuple(c.row, c.column); };
    std::sort(level.planes.begin(), level.planes.end(), [&](const TapPlane& a, const TapPlane& b) {
        return std::tuple(key(a.cell), a.heading, a.turn, a.closeUturn) < std::tuple(key(b.cell), b.heading, b.turn, b.closeUturn);
    });
    std::sort(level.markers.begin(), level.markers.end(), [&](TapCell a, TapCell b) { return key(a) < key(b); });
    std::sort(level.pedestrians.begin(), level.pedestrians.end(), [&](const TapPedestrian& a, const TapPedestrian& b) {
        return std::tuple(key(a.from), key(a.to), a.speed) < std::tuple(key(b.from), key(b.to), b.speed);
    });
    level.moves = 0; // the same layout with another limit is no new level
    return level;
}

} // namespace

bool sameTapLayout(const TapLevel& a, const TapLevel& b) { return canonical(a) == canonical(b); }

std::optional<std::string> portraitProblem(const TapLevel& level) {
    if (level.columns > level.rows)
        return cat("the field is ", level.columns, " x ", level.rows, ", wider than tall for a portrait screen");
    // Both bounds are inclusive: 6 x 10 passes, while 7 x 8 is tall enough but has a column too
    // many.
    if (level.columns > kTapMaxPortraitColumns || level.rows > kTapMaxPortraitRows)
        return cat("the field is ", level.columns, " x ", level.rows, ", larger than ", kTapMaxPortraitColumns, " x ",
                   kTapMaxPortraitRows, ", too small to read on a phone");
    return std::nullopt;
}

TapLevelVerdict proveTapLevel(int index, const TapLevelLoad& load, const TapGameReplay& replay) {
    TapLevelVerdict v;
    v.index = index;
    if (!load.ok()) {
        v.problem = load.error;
        return v;
    }
    const TapLevel& level = *load.level;
    v.loaded = true;
    v.planes = int(level.planes.size());
    v.pedestrians = int(level.pedestrians.size());
    v.moves = level.moves;
    if (auto p = portraitProblem(level)) {
        v.problem = *p;
        return v;
    }
    const TapAnalysis analysis = analyseTapLevel(level);
    v.blocked = analysis.blockedAtStart;
    const TapSolution s = solveTapRoutes(analysis);
    v.status = s.status;
    if (s.status != TapSolveStatus::Solved) {
        v.problem = cat("no solution: ", s.problem);
        return v;
    }
    v.solution = s.moves;
    v.taps = s.taps;
    v.depth = s.depth;
    // With 10 usable taps and a solution of 8, the margin is 2 and passes. A margin of 0 is
    // winnable but still fails the range check below, and a negative one gets its own message.
    v.margin = usableTaps(level) - s.taps;
    if (v.margin < 0) {
        v.problem = cat("needs ", s.taps, " taps, the limit of ", level.moves, " moves allows ", usableTaps(level));
        return v;
    }
    if (v.margin < kTapMinMargin || v.margin > kTapMaxMargin) {
        v.problem = cat("leaves ", v.margin, " spare taps, the curve asks for ", kTapMinMargin, " to ", kTapMaxMargin);
        return v;
    }
    // An empty replay function tests false, so without one the level passes on the solver's word
    // alone.
    if (replay)
        if (auto failed = replay(index, level, s.moves)) v.problem = cat("in the game: ", *failed);
    return v;
}

TapTutorialVerdict proveTapTutorial(const TapLevelLoad& load) {
    TapTutorialVerdict v;
    if (!load.ok()) {
        v.problem = load.error;
        return v;
    }
    const TapLevel& level = *load.level;
    v.loaded = true;
    v.planes = int(level.planes.size());
    v.moves = level.moves;
    const TapAnalysis analysis = analyseTapLevel(level);
    const TapSolution plain = solveTapRoutes(analysis);
    // A solution that needs more taps than the limit allows does not count as a win here, so the
    // tutorial may be solvable in principle and still need the helicopter.
    if (plain.status == TapSolveStatus::Solved && plain.taps <= usableTaps(level)) {
        v.problem = cat("is won without the helicopter: ", tapMovesText(plain.moves));
        return v;
    }
    v.without = plain.status == TapSolveStatus::Solved
                    ? cat("needs ", plain.taps, " taps, the limit allows ", usableTaps(level))
                    : plain.problem;
    // The same analysis is solved again, now with one lift allowed, so both answers speak of the
    // same routes.
    const TapSolution lifted = solveTapRoutes(analysis, 1);
    if (lifted.status != TapSolveStatus::Solved) {
        v.problem = cat("is not won with one helicopter either: ", lifted.problem);
        return v;
    }
    if (lifted.taps > usableTaps(level)) {
        v.problem = cat("needs ", lifted.taps, " taps after the lift, the limit allows ", usableTaps(level));
        return v;
    }
    v.with = lifted.moves;
    return v;
}

TapLevelSetCheck proveTapLevelDirectory(const std::string& directory, const TapGameReplay& replay) {
    TapLevelSetCheck out;
    out.replayedInGame = static_cast<bool>(replay);
    // Gets one entry per index, empty when loading failed, so a position in it is also the level
    // number named in the duplicate message.
    std::vector<std::optional<TapLevel>> seen;
    for (int index = 0; index < tap_limits::kTemplateCount; ++index) {
        const TapLevelLoad load = loadTapLevelFile(cat(directory, "/", tapLevelFileName(index)));
        TapLevelVerdict v = proveTapLevel(index, load, replay);
        // Testing v.ok() first stops at the first match and also guards the dereference of
        // load.level, since a passing verdict implies a loaded level.
        for (size_t other = 0; v.ok() && other < seen.size(); ++other)
            if (seen[other] && sameTapLayout(*seen[other], *load.level)) v.problem = cat("the same as level ", other);
        // A level that loaded but failed its proof is kept too, so a later copy of it is still
        // caught.
        seen.push_back(load.ok() ? load.level : std::nullopt);
        out.failures += !v.ok();
        out.levels.push_back(std::move(v));
    }
    const std::string tutorial = cat(directory, "/", kTapTutorialFile);
    // A directory without the tutorial is no failure; the verdict then stays empty.
    if (std::filesystem::exists(tutorial)) {
        out.tutorial = proveTapTutorial(loadTapLevelFile(tutorial));
        out.failures += !out.tutorial->ok();
    }
    return out;
}

} // namespace content
