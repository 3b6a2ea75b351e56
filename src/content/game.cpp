#include "content/game.h"

#include "content/scene_list.h"

namespace content {

void installGame(engine::Engine& engine) { registerScenes(engine); }

} // namespace content
