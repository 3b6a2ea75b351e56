/*
 * Chooses the graphic that shows an element's state and the colour it gets, and lists the
 * serialised fields for a visitor.
 */
#include "platform/ui/selectable.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace engine::ui {

void Selectable::visit(FieldVisitor& v) {
    v.field("interactable", interactable);
    v.field("normalColor", normalColor);
    v.field("pressedColor", pressedColor);
    v.field("disabledColor", disabledColor);
    v.field("targetGraphic", targetGraphic);
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().getComponent<Image>();
}

Color Selectable::tint() const {
    // Disabled wins over pressed. Only the flag counts here, not isInteractable().
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

} // namespace engine::ui
