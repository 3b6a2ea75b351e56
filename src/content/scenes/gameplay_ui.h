// The interface of the swipe scene: the in-game, start and finish screens, the level caption, the boss
// banner and moves-left label, and the level-complete, level-failed, pause, loading and
// level-unavailable panels, wired to the loader and the panel managers.
#pragma once

#include <vector>

namespace engine {
class World;
}

namespace Game {
class GameplayManager;
class LevelLoader;
class ManagerUI;
class UIController;
} // namespace Game

namespace menus {
class MainMenug;
}

namespace content {

// Canvas units from the top of the screen taken by the in-game buttons and banners.
inline constexpr float kHudHeight = 345;
// The power-up buttons and, under them, the banner's strip: kept clear of the lot at the bottom.
inline constexpr float kBottomHudHeight = 380;

struct GameplayUiTargets {
    Game::LevelLoader* loader = nullptr;
    Game::ManagerUI* panels = nullptr;
    Game::GameplayManager* gameplay = nullptr;
    Game::UIController* screens = nullptr;
    // The pack shop of the swipe scene (its Gameplay flag set), opened from the in-game bar.
    menus::MainMenug* shop = nullptr;
    // For the level-complete panel's reward bar and stars.
    int levelCount = 0;
    std::vector<int> bestSwipes;
};

// Builds the canvas "Canvas" and fills the targets' interface fields.
void buildGameplayUi(engine::World& world, const GameplayUiTargets& targets);

} // namespace content
