// The proof a shipped tap level must pass: it loads, fits a portrait screen, the solver wins it within
// its move limit with a margin of one to three spare taps, and its solution, played as taps in the
// headless game (handed in by the caller), wins there too. The helicopter tutorial level is proved to
// need the helicopter: no win without a lift in the moves given, a win with one.
#pragma once

#include "levels/tap/solver.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content {

// Plays the solution in the game; returns what went wrong, or nothing when the game won.
using TapGameReplay =
    std::function<std::optional<std::string>(int index, const TapLevel& level, std::span<const TapMove> moves)>;

// Spare taps a shipped level leaves over its shortest solution: a mistake or three forgiven.
inline constexpr int kTapMinMargin = 1, kTapMaxMargin = 3;
// The largest field that keeps every plane readable on a portrait phone.
inline constexpr int kTapMaxPortraitColumns = 6, kTapMaxPortraitRows = 10;

inline constexpr const char* kTapTutorialFile = "tutorial_helicopter.json";

struct TapLevelVerdict {
    int index = 0;
    bool loaded = false;
    int planes = 0;
    int pedestrians = 0;
    TapSolveStatus status = TapSolveStatus::NoSolution;
    int taps = 0;
    int blocked = 0;
    int depth = 0;
    int moves = 0;  // the limit
    int margin = 0; // usable taps left over
    std::vector<TapMove> solution;
    std::string problem; // empty when the level passed
    bool ok() const { return problem.empty(); }
};

// The same planes, markers and walkers in the same cells, in whatever order the file lists them.
bool sameTapLayout(const TapLevel& a, const TapLevel& b);

// Why the field is too wide or too large for a portrait screen, or nothing.
std::optional<std::string> portraitProblem(const TapLevel& level);

TapLevelVerdict proveTapLevel(int index, const TapLevelLoad& load, const TapGameReplay& replay);

struct TapTutorialVerdict {
    bool loaded = false;
    int planes = 0;
    int moves = 0;
    std::string without;       // what stops a win without the helicopter
    std::vector<TapMove> with; // the win with it
    std::string problem;       // empty when proved
    bool ok() const { return problem.empty(); }
};
TapTutorialVerdict proveTapTutorial(const TapLevelLoad& load);

struct TapLevelSetCheck {
    std::vector<TapLevelVerdict> levels;
    std::optional<TapTutorialVerdict> tutorial; // when the directory holds one
    int failures = 0;
    bool replayedInGame = false;
};

// Proves level_000.json to level_049.json in `directory` (all 50 must be there, none alike) and the
// tutorial level beside them.
TapLevelSetCheck proveTapLevelDirectory(const std::string& directory, const TapGameReplay& replay = {});

} // namespace content
