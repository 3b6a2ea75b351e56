// Fuzzes the runner's script language on the whole game: the first byte picks the scene the game is
// launched at, the rest is a script. Any script ends with a status of 0, 1 or 2 and a message for the
// last two, never a crash; each input runs at most a few seconds of game time.
#include "content/game.h"
#include "platform/backend/headless/runner.h"
#include "platform/core/log.h"

#include "check.h"

#include <cstdint>
#include <sstream>
#include <string>

using fuzz::check;

namespace {

constexpr int kSceneCount = 6; // the game's build list; a higher index is refused as a script error would be

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setSink([](engine::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    std::string script = "launch " + std::to_string(data[0] % kSceneCount) + "\n";
    script.append(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::headless::RunnerOptions options;
    options.script = "fuzz.hxs";
    options.assetsDir = HX_SOURCE_ASSETS;
    options.memoryStore = true;
    options.maxFrames = 240;
    std::ostringstream out, err;
    int status = engine::headless::runScriptText(options, script, content::installGame, out, err);
    check(status == 0 ? err.str().empty() : (status == 1 || status == 2) && err.str().starts_with("fuzz.hxs:"));
    return 0;
}
