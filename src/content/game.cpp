/*
 * Sets up the platform's standard systems first, then the scenes, then the adverts on top.
 */
#include "content/game.h"

#include "content/ads_setup.h"
#include "content/scene_list.h"
#include "platform/standard_systems.h"

namespace content {

void installGame(engine::Engine& engine) {
    engine::installStandardSystems(engine);
    registerScenes(engine);
    installAdverts(engine);
}

} // namespace content
