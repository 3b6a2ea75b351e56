// The proof a shipped swipe level must pass: it loads, the solver clears it, its shortest solution
// replayed on the lot clears it and meets no pedestrian, and a boss level is cleared within its budget.
// The last proof, the solution played as swipes in the headless game, is handed in by the caller.
#pragma once

#include "levels/swipe/solver.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content {

// Plays the solution as swipes in the game; returns what went wrong, or nothing when the game won.
using GameReplay =
    std::function<std::optional<std::string>(int index, const SwipeLevel& level, std::span<const SwipeMove> moves)>;

struct LevelVerdict {
    int index = 0;
    bool loaded = false;
    int pieces = 0;
    SolveStatus status = SolveStatus::NoSolution;
    int minSwipes = 0;
    int depth = 0;
    std::optional<int> budget;
    std::vector<SwipeMove> solution;
    size_t nodes = 0;
    std::string problem; // empty when the level passed
    bool ok() const { return problem.empty(); }
};

// The same things in the same cells, in whatever order the files list them.
bool sameLayout(const SwipeLevel& a, const SwipeLevel& b);

LevelVerdict checkLevel(int index, const SwipeLevelLoad& load, const SolveLimits& limits, const GameReplay& replay);

struct LevelSetCheck {
    std::vector<LevelVerdict> levels;
    int failures = 0;
    bool replayedInGame = false;
};

// Checks level_000.json up to level `count` - 1 in `directory` (the swipe mode's levels unless told
// otherwise); a missing file, or two levels alike, fail.
LevelSetCheck checkLevelDirectory(const std::string& directory, const SolveLimits& limits,
                                  const GameReplay& replay = {}, int count = -1);

} // namespace content
