// The desktop game: opens the window, runs the engine's loop at the game's frame rate, draws, plays
// sound, and on request records the game as a runner script or saves screenshots.
#pragma once

#include "platform/core/asset_mount.h"
#include "platform/core/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowOptions {
    std::filesystem::path assetsDir;
    std::vector<AssetMount> mounts;   // asset folders the game reads from elsewhere
    std::filesystem::path storeDir;   // empty: the player's data directory
    std::filesystem::path fontFile;   // empty: DejaVu Sans at its system path
    std::filesystem::path recordFile; // empty: no recording
    std::filesystem::path screenshotFile;
    float screenshotAfter = -1;       // seconds of play before the screenshot and quitting; < 0: none
    uint64_t seed = 1;
    Vec2 windowSize;                  // zero: portrait 9:16 fitted to the display
    // Benchmarks: quit after this many frames, drawn as fast as possible, and print their timing.
    int benchFrames = 0;
    // Screenshot tests: walk through these screens at a fixed step, then quit (screen_tour.h).
    std::filesystem::path tourFile;
    // Off: the scene is drawn without multisampling even on a GPU (it is off under Mesa's software
    // renderer anyway).
    bool multisampling = true;
    // The house adverts' fill instead of the build settings' ("always", "never", "fail every N").
    std::string advertFill;
};

// Status 0 after a normal quit; 3 without a display; 2 when something the game needs is missing.
int runWindow(const WindowOptions& options, const std::function<void(Engine&)>& setup);

// Where DejaVu Sans is looked for when no font is given.
std::filesystem::path defaultFontFile();
// The display face of titles and buttons, and the icon font, at their Debian paths.
std::filesystem::path displayFontFile();
std::filesystem::path iconFontFile();

} // namespace engine::sdl
