#include "content/game.h"

#include "content/scene_list.h"
#include "platform/standard_systems.h"

namespace content {

void installGame(engine::Engine& engine) {
    engine::installStandardSystems(engine);
    registerScenes(engine);
}

} // namespace content
