// The buttons that start a boss level (next level into one, and every retry of one) also press the
// gameplay manager's boss-level play action, from which on the swipe scene's announcer may speak.
#pragma once

namespace engine {
class World;
}

namespace Game {
class GameplayManager;
}

namespace content {

// After the swipe scene's interface is built.
void addBossLevelPlay(engine::World& world, Game::GameplayManager& gameplay);

} // namespace content
