// The interface of the tap scene: the bar with the level, moves and coins and pause, the helicopter,
// helicopter-advert and hint buttons at the bottom, and the win, lose, pause, loading and
// level-unavailable panels, wired to the level manager.
#pragma once

namespace engine {
class World;
}

namespace tapmode {
class LevelManager;
}

namespace content {

// Canvas units taken by the bar at the top and the buttons at the bottom (the banner's strip, the
// row of buttons and a gap above it), which the field keeps clear of.
inline constexpr float kTapHudTop = 300;
inline constexpr float kTapHudBottom = 380;

// Builds the canvas "Canvas" and fills the manager's interface fields.
void buildTapModeUi(engine::World& world, tapmode::LevelManager& manager);

} // namespace content
