// Builders of the game's scenes, one per build-list entry.
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

void buildSplash(engine::Engine& engine);
void buildMainMenu(engine::Engine& engine);
void buildGamePlay(engine::Engine& engine);
void buildTapMode(engine::Engine& engine);
void buildSaveMode(engine::Engine& engine);
void buildCareerMode(engine::Engine& engine);

// A scene that shows its title and leads back to the main menu through the progress loader.
// `picture` is a glyph of the interface kit's icon font; none shows a star.
void buildPlaceholder(engine::Engine& engine, const std::string& title, const std::string& subtitle,
                      const char* picture = nullptr);

} // namespace content
