/*
 * Listens for the engine's back request only while enabled; onEnable keeps the token that
 * onDisable needs to unsubscribe.
 */
#include "app/back_action.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace app {

void BackAction::visit(engine::FieldVisitor& v) {
    v.field("blockers", blockers);
    v.field("buttons", buttons);
}

void BackAction::onEnable() { token_ = engine().backRequested().subscribe(*this, [this] { back(); }); }

void BackAction::onDisable() {
    engine().backRequested().unsubscribe(token_);
    token_ = 0;
}

void BackAction::back() {
    for (engine::ObjectRef& blocker : blockers)
        if (blocker && blocker->activeInHierarchy()) return;
    for (auto& ref : buttons)
        if (engine::ui::Button* button = ref.get(); button && button->isInteractable()) {
            // One press per request: going on could also press a button behind the panel this
            // click closes.
            button->click();
            return;
        }
}

} // namespace app
