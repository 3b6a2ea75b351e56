// Plays a tap level's solution in the real game, headless: a fresh engine with the whole game and a
// fresh store, the tap scene opened on the level, and every tap a touch put down on the plane where the
// main camera shows it, each once the plane before has left. The level is proved when the level manager
// wins it (the win panel shown, "modeTwoLevelsCompleted" raised) before the moves run out.
#pragma once

#include "levels/tap/check.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace content {

struct TapGameReplayOptions {
    std::filesystem::path assets; // the game's data: models, sounds, settings
    // Where the game reads the tap level files from; empty means the assets' own levels/tap.
    std::filesystem::path levels;
    float leaveTimeoutSeconds = 20; // for a tapped plane to reach the border
    float winTimeoutSeconds = 5;    // after the last plane left, for the level manager's win
};

// A plane shorter than this on a 1080 x 1920 screen is too small to read and to tap.
inline constexpr float kTapReadablePlanePixels = 60;

// What went wrong, or nothing when the game won. One engine is made and dropped per call.
std::optional<std::string> playTapSolutionInGame(const TapGameReplayOptions& options, int index, const TapLevel& level,
                                                 std::span<const TapMove> moves);

TapGameReplay tapGameReplay(TapGameReplayOptions options);

} // namespace content
