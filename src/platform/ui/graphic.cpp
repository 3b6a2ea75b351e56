/*
 * Hands a graphic's colour and raycast flag to a field visitor.
 */
#include "platform/ui/graphic.h"

namespace engine::ui {

void Graphic::visit(FieldVisitor& v) {
    v.field("color", color);
    v.field("raycastTarget", raycastTarget);
}

} // namespace engine::ui
