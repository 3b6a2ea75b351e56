/*
 * Stores the win as soon as a contact tagged "Finish" enters and leaves the panel to a delayed
 * call, so the stored values are in place before NeedDelay runs.
 */
#include "ambient/winning_car.h"

#include "platform/core/collision.h"
#include "platform/core/object.h"
#include "store/keys.h"
#include "store/stored.h"
#include "swipe/level_loader.h"
#include "swipe/panels/manager_ui.h"

namespace Game {

void WinningCar::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !contact.object->compareTag("Finish")) return;
    store::setInt(store::keys::LevelCompletedd, 1);
    store::setInt(store::keys::totalCarsDestroyed, 0);
    invoke("NeedDelay", kDelaySeconds, [this] { NeedDelay(); });
}

void WinningCar::NeedDelay() {
    // Looked up when the delay ends, so a loader that appeared since the contact counts too.
    if (LevelLoader::instance) return;
    if (ManagerUI* panels = ManagerUI::instance.get())
        if (engine::Object* complete = panels->levelComplete.get()) complete->setActive(true);
}

} // namespace Game
