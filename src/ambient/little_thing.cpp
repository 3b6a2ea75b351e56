/*
 * Rewrites the label in `ToChange` each time the component is enabled or disabled; an unset label
 * is skipped.
 */
#include "ambient/little_thing.h"

namespace Game {

void lITTLEtHING::visit(engine::FieldVisitor& v) {
    v.field("ToChange", ToChange);
}

void lITTLEtHING::onEnable() {
    if (engine::ui::Text* label = ToChange.get()) label->text = kSelected;
}

void lITTLEtHING::onDisable() {
    if (engine::ui::Text* label = ToChange.get()) label->text = kSelect;
}

} // namespace Game
