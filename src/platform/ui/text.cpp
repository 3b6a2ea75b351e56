/*
 * Lists a label's own fields for a visitor, after the ones it inherits from Graphic.
 */
#include "platform/ui/text.h"

namespace engine::ui {

void Text::visit(FieldVisitor& v) {
    Graphic::visit(v);
    v.field("text", text);
    v.field("fontSize", fontSize);
    v.field("horizontalAlign", horizontalAlign);
    v.field("verticalAlign", verticalAlign);
    v.field("bold", bold);
    v.field("face", face);
}

} // namespace engine::ui
