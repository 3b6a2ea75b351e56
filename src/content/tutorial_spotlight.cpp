#include "content/tutorial_spotlight.h"

#include "content/pointing_hand.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Places an element by its lower left and upper right corners, in canvas units from the lower left.
void span(engine::Object* o, engine::Vec2 low, engine::Vec2 high) {
    auto* rt = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = low;
    rt->sizeDelta = {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)};
}

} // namespace

void TutorialSpotlight::visit(engine::FieldVisitor& v) {
    v.field("fade", fade);
    v.field("hand", hand);
    v.field("target", target);
}

void TutorialSpotlight::update() {
    engine::Object* shade = fade.get();
    engine::Object* pointer = hand.get();
    engine::Object* plane = target.get();
    // The lift's tap hides the darkening: the lesson is over.
    if (!shade || !shade->activeSelf() || !plane) {
        if (shade) shade->setActive(false);
        if (pointer) pointer->setActive(false);
        setEnabled(false);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    const engine::ui::Canvas* canvas = object().getComponentInParent<engine::ui::Canvas>();
    if (!camera || !canvas) return;
    const engine::Vec2 screen = engine().screenSize();
    const float scale = canvas->scaleFactor(screen);
    const engine::Vec2 size = screen / scale;

    // The hole: the plane's box on the screen, padded.
    engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    const engine::Transform& t = plane->transform();
    for (float x : {-1.0f, 1.0f})
        for (float y : {0.0f, 1.2f})
            for (float z : {-1.8f, 1.8f}) {
                const engine::Vec3 p = camera->worldToScreenPoint(t.position() + t.right() * x + t.up() * y + t.forward() * z);
                low = {std::min(low.x, p.x / scale), std::min(low.y, p.y / scale)};
                high = {std::max(high.x, p.x / scale), std::max(high.y, p.y / scale)};
            }
    low = {std::clamp(low.x - kHolePadding, 0.0f, size.x), std::clamp(low.y - kHolePadding, 0.0f, size.y)};
    high = {std::clamp(high.x + kHolePadding, low.x, size.x), std::clamp(high.y + kHolePadding, low.y, size.y)};
    // On whole pixels, so that the panes meet without a seam of light between them.
    auto snap = [scale](engine::Vec2 p) { return engine::Vec2{std::round(p.x * scale) / scale, std::round(p.y * scale) / scale}; };
    low = snap(low), high = snap(high);
    const auto& panes = shade->transform().children();
    auto pane = [&](size_t i) { return i < panes.size() ? panes[i].get() : nullptr; };
    span(pane(0), {0, high.y}, size);
    span(pane(1), {0, 0}, {size.x, low.y});
    span(pane(2), {0, low.y}, {low.x, high.y});
    span(pane(3), {high.x, low.y}, {size.x, high.y});

    // The hand taps at the plane's middle: it presses down, lifts a little, and again.
    if (!pointer || !pointer->activeSelf()) return;
    auto* rt = pointer->getComponent<engine::ui::RectTransform>();
    if (!rt) return;
    phase_ = std::fmod(phase_ + engine().time().unscaledDeltaTime / kTapSeconds, 1.0f);
    const float lift = 0.5f - 0.5f * std::cos(phase_ * 6.2831853f); // 0 pressed, 1 raised
    const float handScale = 0.8f + 0.08f * lift;
    const engine::Vec3 middle = camera->worldToScreenPoint(t.position() + t.up() * 0.5f);
    const engine::Vec2 tip = engine::Vec2{middle.x, middle.y} / scale + engine::Vec2{18, -22} * lift;
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = tip - engine::Vec2{kHandTipX, kHandTipY} * handScale;
    pointer->transform().setLocalScale({handScale, handScale, 1});
}

} // namespace content
