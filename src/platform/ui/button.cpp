/*
 * Raises the click listeners, but only while the button is interactable.
 */
#include "platform/ui/button.h"

namespace engine::ui {

void Button::click() {
    if (!isInteractable()) return;
    onClick_.raise();
}

} // namespace engine::ui
