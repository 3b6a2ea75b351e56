// The swipe scene's hint: the arrow it lays on the lot, its button with a bulb and its price badge, and
// the panel that says why no hint can be shown, wired to the loader and the hammer.
#pragma once

#include <filesystem>

namespace engine {
class World;
}

namespace content {

struct SwipeLevel;

struct GameplayHintTargets {
    const SwipeLevel* level = nullptr; // the level to play; none when its file could not be read
    std::filesystem::path priceFile;   // assets/config/hint.json
};

// Needs the canvas "Canvas" with its screen "InGame", the loader and the power-ups built first.
void addGameplayHint(engine::World& world, const GameplayHintTargets& targets);

} // namespace content
