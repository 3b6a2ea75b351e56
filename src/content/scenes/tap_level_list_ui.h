// The tap mode's level list in the main menu: pages of numbered level buttons (one per shipped tap
// level, open or locked by the stored progress), built afresh each time the page opens.
#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

inline constexpr int kTapLevelsPerPage = 20;

// Fills `page` (hidden, with its title) with the list, the page turns beside `close` (pinned to the
// bottom edge) and the level buttons "Level (1)" to "Level (levelCount)".
void buildTapLevelList(engine::World& world, engine::Object& page, int levelCount);

} // namespace content
