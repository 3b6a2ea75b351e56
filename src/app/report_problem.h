// "Report a problem": saves the play since the game started (the runner-script recording the front end
// keeps in memory) to the data directory, so that the player's problem replays headless exactly with
// hangarix --headless --script FILE.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct ProblemReport {
    bool saved = false;
    std::filesystem::path file; // where it was saved
    std::string message;        // for the player: where it is, or why nothing was saved
};

// Writes "reports/problem-<date>-<time>.hxs" below the stored settings' directory (a new name each
// time); nothing stored changes, so the replay of a game that pressed it ends in the same state.
ProblemReport reportProblem(engine::Engine& engine);

} // namespace app
