// The build list of the game's scenes: 0 the splash, 1 "MainMenu", 2 "GamePlay", 3 the tap mode, then
// "SaveMode" and "CareerMode 2".
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr int kSplashIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kGamePlayIndex = 2;
inline constexpr int kTapModeIndex = 3;

// Reads the build settings from the engine's assets (config/build_settings.json) and registers the
// scenes. A bad settings file is logged with what is wrong and where; the game then runs with empty
// links, whose buttons open nothing.
void registerScenes(engine::Engine& engine);

} // namespace content
