// Fewest taps that win a tap-mode level, and one way to do it.
//
// Taps are made one after another, each once the plane before has left or been wound back. A crash
// puts the plane back on its stand with its authored code and changes nothing else, so the state of a
// level is the set of planes still parked. A plane's route does not depend on the others (they only
// stop it), so it leaves exactly when every plane its route touches has gone and it crosses no
// pedestrian's walk; and taking planes away never closes a route. So a level is won when the "must
// leave first" relation between its planes has no cycle, the fewest taps is one a plane (a crash only
// wastes a move), and any order that taps only planes whose way is clear wins. The helicopter takes a
// plane away without a tap and without spending a move; with lifts the solver picks the planes to lift.
#pragma once

#include "levels/tap/route.h"

#include <string>
#include <vector>

namespace content {

struct TapMove {
    enum class Kind { Tap, Lift };
    Kind kind = Kind::Tap;
    int plane = 0;
    constexpr bool operator==(const TapMove&) const = default;
};

enum class TapSolveStatus { Solved, NoSolution };
const char* tapSolveStatusName(TapSolveStatus status);

// Every plane's route, and what follows from them.
struct TapAnalysis {
    std::vector<TapRoute> routes;
    // A plane that no tap gets out: its route crosses a walk or ends on the field.
    std::vector<bool> trapped;
    int blockedAtStart = 0; // planes that cannot leave with the first tap
};
TapAnalysis analyseTapLevel(const TapLevel& level);

struct TapSolution {
    TapSolveStatus status = TapSolveStatus::NoSolution;
    std::vector<TapMove> moves; // lifts first, then taps, each plane once
    int taps = 0;
    int lifts = 0;
    // The longest chain of planes each of which must wait for the one before; a level whose planes all
    // leave at once has depth 1.
    int depth = 0;
    std::string problem; // why there is no solution
};

// With `lifts` helicopters: each lifts a plane and saves a tap, so all are used (one a plane at most).
TapSolution solveTapLevel(const TapLevel& level, int lifts = 0);
// The same from routes traced before.
TapSolution solveTapRoutes(const TapAnalysis& analysis, int lifts = 0);

// Taps the level's move limit lets a player make: the tap that spends the last move loses.
constexpr int usableTaps(const TapLevel& level) { return level.moves - 1; }

// "tap 3" / "lift 0" moves, separated by spaces.
std::string tapMovesText(const std::vector<TapMove>& moves);

} // namespace content
