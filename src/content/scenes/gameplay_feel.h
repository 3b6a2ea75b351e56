// What makes the swipe scene feel alive: the touched plane lighting up, the first-swipe hand, the boss
// banner and the moves warning, the fail panel's reason, the hammer's armed hint, the hurdles'
// countdown and the level-complete celebration.
#pragma once

namespace engine {
class Camera;
class Engine;
} // namespace engine

namespace Game {
class ManagerUI;
}

namespace content {

struct SwipeLevel;

struct GameplayFeelTargets {
    engine::Camera* camera = nullptr;
    int pieceMask = 0;
    Game::ManagerUI* panels = nullptr;
    const SwipeLevel* level = nullptr; // the level played; absent when its file could not be read
};

// Needs the interface ("Canvas" with its screens and panels) and the power-ups built first.
void addGameplayFeel(engine::Engine& engine, const GameplayFeelTargets& targets);

} // namespace content
