// The game in a web browser: a WebGL 2 canvas that fills the page, touch and mouse input, the back
// action, the engine's loop on the browser's animation frames, OpenAL sound once the player first
// touches the page, and the stored settings kept in the browser's storage.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace engine {
class Engine;
}

namespace engine::web {

struct BrowserOptions {
    std::filesystem::path assetsDir; // the packaged data
    uint64_t seed = 1;
};

// Starts the game and hands the page back to the browser, which then calls it once a frame; returns
// only when something the game needs is missing (status 2 or 3, the reason shown on the page).
int runBrowser(const BrowserOptions& options, const std::function<void(Engine&)>& setup);

} // namespace engine::web
