/*
 * Each enable restarts the bar from empty; updates add unscaled time, so it fills even while game
 * time is slowed, and shows full when seconds isn't positive.
 */
#include "content/loading_bar_fill.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace content {

void LoadingBarFill::visit(engine::FieldVisitor& v) {
    v.field("bar", bar);
    v.field("seconds", seconds);
}

void LoadingBarFill::onEnable() {
    elapsed_ = 0;
    if (auto* b = bar.get()) b->setValue(0);
}

void LoadingBarFill::update() {
    elapsed_ += engine().time().unscaledDeltaTime;
    if (auto* b = bar.get()) b->setValue(seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f);
}

} // namespace content
