// The mode-selection screen, on a landscape canvas of its own above the menu: the player card, nine
// modes (the first three locked until bought with score points), next, and the environment and level
// panels that lead to the career scene.
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace menus {
class MainMenug;
}

namespace content {

// The screen's root, hidden; it is the menu's modeSelection panel.
engine::Object& buildModeSelection(engine::World& world, menus::MainMenug& menu);

} // namespace content
