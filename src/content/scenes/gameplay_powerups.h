// The swipe scene's power-ups: the hammer (its tap to smash, the hammer object with its swing, the
// burst, the piece's explosion, the button, count and panel) and the hurdles (their lowering animation
// in the level, the button, count and advert offer), wired to the scene's panel manager.
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace Game {
class ManagerUI;
}

namespace content {

struct GameplayPowerUpTargets {
    Game::ManagerUI* panels = nullptr;
    // The template of the level to play; absent when its file could not be read.
    engine::Object* levelTemplate = nullptr;
    int pieceLayer = 0; // the only layer the hammer's tap ray meets
};

// Needs the canvas "Canvas" with its screen "InGame" built first.
void addGameplayPowerUps(engine::World& world, const GameplayPowerUpTargets& targets);

} // namespace content
