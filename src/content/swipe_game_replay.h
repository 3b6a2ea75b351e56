// Plays a swipe level's solution in the real game, headless: a fresh engine with the whole game, the
// level's scene loaded as the player reaches it, and every move a touch that slides from the piece's
// place on the screen along its nose or its tail. The level is proved when the game raises its won flag,
// on a boss level before the move budget runs out.
#pragma once

#include "levels/swipe/level_check.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace content {

struct GameReplayOptions {
    std::filesystem::path assets; // the game's data: models, sounds, settings
    // Where the game reads the level files from; empty means the assets' own levels/swipe.
    std::filesystem::path levels;
    float moveTimeoutSeconds = 10;   // for everything on the lot to come to rest after one swipe
    float finishTimeoutSeconds = 30; // after the last swipe, for the last pieces to ride to the finish
};

// What went wrong, or nothing when the game won. One engine is made and dropped per call.
std::optional<std::string> playSolutionInGame(const GameReplayOptions& options, int index, const SwipeLevel& level,
                                              std::span<const SwipeMove> moves);

GameReplay gameReplay(GameReplayOptions options);

} // namespace content
