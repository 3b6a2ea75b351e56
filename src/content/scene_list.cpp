#include "content/scene_list.h"

#include "platform/core/engine.h"

namespace content {

void registerScenes(engine::Engine& engine) {
    // Placeholder until the app shell lands: a splash that opens the menu after ten seconds.
    engine.scenes().addScene("Splash", [](engine::Engine& e) { e.world().createObject("Splash"); });
    engine.scenes().addScene("MainMenu", [](engine::Engine& e) { e.world().createObject("MainMenu"); });
}

} // namespace content
