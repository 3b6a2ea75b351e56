/*
 * Reports a loss at most once per contact, and only for an object tagged "Player".
 */
#include "ambient/for_trigger.h"

#include "platform/core/collision.h"
#include "platform/core/object.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"

namespace Game {

void ForTrigger::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !contact.object->compareTag("Player")) return;
    // The manager takes precedence, so the panels are not told as well; with neither present the
    // contact has no effect.
    if (GameplayManager* manager = GameplayManager::Instance.get()) manager->LevelFail();
    else if (ManagerUI* panels = ManagerUI::instance.get()) panels->LevelFailed();
}

} // namespace Game
