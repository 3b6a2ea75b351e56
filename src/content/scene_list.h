// The build list of the game's scenes, by build index.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void registerScenes(engine::Engine& engine);

} // namespace content
