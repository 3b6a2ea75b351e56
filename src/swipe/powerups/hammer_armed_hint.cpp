/*
 * Each frame makes the banner and the button's tint match the stored hammer flag, so arming or
 * disarming needs no call here.
 */
#include "swipe/powerups/hammer_armed_hint.h"

#include "platform/core/engine.h"
#include "store/stored.h"

#include <cmath>

namespace Game {

void HammerArmedHint::visit(engine::FieldVisitor& v) {
    v.field("hint", hint);
    v.field("buttonImage", buttonImage);
    v.field("armedColor", armedColor);
}

bool HammerArmedHint::armed() { return store::getInt(store::keys::HammerPower) == 1; }

void HammerArmedHint::start() {
    // Must be read before the first update(), which writes restColor_ to the image while the
    // hammer is not armed.
    if (engine::ui::Image* image = buttonImage.get()) restColor_ = image->color;
    update();
}

void HammerArmedHint::update() {
    const bool on = armed();
    if (engine::Object* h = hint.get())
        if (h->activeSelf() != on) h->setActive(on);
    engine::ui::Image* image = buttonImage.get();
    if (!image) return;
    if (!on) {
        image->color = restColor_;
        clock_ = 0;
        return;
    }
    clock_ += engine().time().unscaledDeltaTime;
    const float t = 0.5f + 0.5f * std::sin(clock_ * 6.0f);
    // The tint swings about once a second between full armedColor and 45% of the way back to rest.
    image->color = engine::lerp(armedColor, restColor_, 0.45f * t);
}

} // namespace Game
