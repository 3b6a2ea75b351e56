/*
 * Polls the stored move count every frame and sets the label's colour and scale from it, so no
 * other code has to notify it. The colour found at start is the one it returns to.
 */
#include "swipe/moves_warning.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "store/stored.h"

#include <cmath>

namespace Game {

void MovesWarning::visit(engine::FieldVisitor& v) { v.field("warningColor", warningColor); }

void MovesWarning::start() {
    if (engine::ui::Text* t = object().getComponent<engine::ui::Text>()) restColor_ = t->color;
}

void MovesWarning::update() {
    engine::ui::Text* t = object().getComponent<engine::ui::Text>();
    if (!t) return;
    const bool warn = store::getInt(store::keys::totalMoves) <= kWarnAt;
    // Unscaled time keeps the beat going at time scale 0, and the reset to 0 makes each new
    // warning start from rest.
    clock_ = warn ? clock_ + engine().time().unscaledDeltaTime : 0;
    t->color = warn ? warningColor : restColor_;
    // The sine's negative half is clamped to 0, so the label swells to 1.12 and then rests, one
    // beat per 2π/7, about 0.9 seconds.
    const float beat = warn ? 1.0f + 0.12f * std::max(0.0f, std::sin(clock_ * 7.0f)) : 1.0f;
    transform().setLocalScale({beat, beat, 1});
}

} // namespace Game
