// The main menu's swipe level list (a page of twenty levels at a time, each won level with its best
// stars) and its challenge list (nine buttons with their locks).
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace menus {
class MainMenug;
}

namespace content {

struct LevelListsUi {
    engine::Object* levels = nullptr;
    engine::Object* challenges = nullptr;
};

// Both hidden under `parent`; `levelCount` is the number of shipped swipe levels.
LevelListsUi buildLevelLists(engine::World& world, engine::Object& parent, menus::MainMenug& menu, int levelCount);

} // namespace content
