// The headless runner: plays the game with a fixed clock from a script of input and expectations.
// The script language is described in the README; each line is one command, `#` starts a comment.
#pragma once

#include "platform/core/asset_mount.h"
#include "platform/core/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::headless {

struct RunnerOptions {
    std::filesystem::path script;
    std::filesystem::path storeDir; // empty: the player's data directory
    std::filesystem::path assetsDir;
    std::vector<AssetMount> mounts; // asset folders the game reads from elsewhere
    uint64_t seed = 1;
    Vec2 screen{1080, 1920};
    // The stored settings live in memory only, across restarts too (fuzzing); storeDir is then unused.
    bool memoryStore = false;
    // A script that would run more frames than this is malformed (status 2); 0 sets no bound.
    uint64_t maxFrames = 0;
};

// Installs the game into a new engine (scenes, services); called at every launch.
using GameSetup = std::function<void(Engine&)>;

struct ScriptLine {
    int number = 0;
    std::vector<std::string> words; // unquoted
    std::string raw;                // the line without its comment
    // The text after the first `count` words, with inner spaces kept (unquoted if wholly quoted).
    std::string rest(size_t count) const;
};

// A command of the script language: its name and the shapes of its arguments, each written with the
// name ("dump store", "dump tree", "dump PATH"), as the README's table shows them.
struct ScriptCommand {
    std::string_view name;
    std::vector<std::string_view> forms;
};
std::vector<ScriptCommand> scriptCommands();

// Splits a script into its command lines; blank and comment-only lines are dropped.
std::vector<ScriptLine> parseScript(std::string_view text);

// Plays the script. Returns 0 when it ran to its end, 1 when an expectation failed, 2 for a malformed
// script or one that cannot be read. Dumps go to `out`, messages to `err`.
int runScript(const RunnerOptions& options, const GameSetup& setup, std::ostream& out, std::ostream& err);
// The same for a script held in memory; options.script only names it in messages.
int runScriptText(const RunnerOptions& options, std::string_view text, const GameSetup& setup, std::ostream& out,
                  std::ostream& err);

} // namespace engine::headless
