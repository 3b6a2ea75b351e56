/*
 * Makes the watch-video panel's visibility follow the Possibe flag on request, hiding it when
 * false; awake keeps an Instance already set.
 */
#include "menus/just_to_check.h"

#include "platform/core/object.h"

namespace menus {

engine::Ref<JustToCheck> JustToCheck::Instance;

void JustToCheck::visit(engine::FieldVisitor& v) {
    v.field("Possibe", Possibe);
    v.field("WatchVideoAdPanel", WatchVideoAdPanel);
}

void JustToCheck::awake() {
    if (!Instance) Instance = this;
}

void JustToCheck::CheckIfPossible() {
    if (engine::Object* panel = WatchVideoAdPanel.get()) panel->setActive(Possibe);
}

} // namespace menus
