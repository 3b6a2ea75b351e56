/*
 * Polls the controller's remaining time each frame, so the badge needs no start or stop signal; a
 * missing controller counts as 0 and hides it.
 */
#include "swipe/powerups/hurdle_countdown.h"

#include "platform/core/object.h"
#include "swipe/powerups/hurdle_controller.h"

#include <cmath>
#include <string>

namespace Game {

void HurdleCountdown::visit(engine::FieldVisitor& v) {
    v.field("badge", badge);
    v.field("seconds", seconds);
}

void HurdleCountdown::update() {
    HurdleController* hurdles = HurdleController::instance.get();
    const float left = hurdles ? hurdles->secondsUntilBack() : 0;
    engine::Object* b = badge.get();
    if (!b) return;
    if (b->activeSelf() != (left > 0)) b->setActive(left > 0);
    // Rounds up, so 4.2 seconds left reads "Down 5s" and the last number shown is 1, not 0.
    if (left > 0)
        if (engine::ui::Text* t = seconds.get()) t->text = "Down " + std::to_string(int(std::ceil(left))) + "s";
}

} // namespace Game
