/*
 * Activates the objects in `TurnON` on enable; an empty reference is skipped and the rest still
 * get their turn.
 */
#include "ambient/on_enable_enable.h"

#include "platform/core/object.h"

namespace Game {

void OnEnableEnable::visit(engine::FieldVisitor& v) {
    v.field("TurnON", TurnON);
    v.field("TurnOFF", TurnOFF);
}

void OnEnableEnable::onEnable() {
    for (engine::ObjectRef& target : TurnON)
        if (engine::Object* o = target.get()) o->setActive(true);
}

} // namespace Game
