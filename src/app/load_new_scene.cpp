/*
 * Looks for a button on its own object when it wakes and makes a press load the Gameplay scene, or
 * logs a warning.
 */
#include "app/load_new_scene.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace app {

void LoadNewScene::awake() {
    auto* button = object().getComponent<engine::ui::Button>();
    if (!button) {
        engine::log::warning("LoadNewScene on " + object().path() + " has no button beside it");
        return;
    }
    button->addListener(*this, [this] { engine().scenes().loadScene("Gameplay"); });
}

} // namespace app
