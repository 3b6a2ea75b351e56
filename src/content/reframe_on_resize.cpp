/*
 * Remembers the last size seen, so the callback runs on the first check and then on changes.
 */
#include "content/reframe_on_resize.h"

#include "platform/core/engine.h"

namespace content {

void ReframeOnResize::check() {
    const engine::Vec2 screen = engine().screenSize();
    if (screen.x == framedFor_.x && screen.y == framedFor_.y) return;
    framedFor_ = screen;
    if (reframe) reframe(screen);
}

} // namespace content
