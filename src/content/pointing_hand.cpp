/*
 * Layers five rounded cards into a hand under one element and returns it inactive, so the caller
 * has to activate it. The cards ignore raycasts, so the hand doesn't block the controls it points
 * at.
 */
#include "content/pointing_hand.h"

#include "content/ui_kit.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace content {

namespace {

engine::Object& blob(engine::World& world, const char* name, engine::Object& parent, engine::Vec2 centre, engine::Vec2 size,
                     engine::Color color) {
    engine::Object& o = kit::card(world, name, parent, centre, size, color);
    auto* image = o.getComponent<engine::ui::Image>();
    // Half the shorter side rounds the ends fully; the 34 by 34 nail becomes a circle.
    image->cornerRadius = std::min(size.x, size.y) * 0.5f;
    image->raycastTarget = false;
    return o;
}

} // namespace

engine::Object& pointingHand(engine::World& world, const char* name, engine::Object& parent) {
    engine::Object& h = kit::element(world, name, parent, {}, {160, 220});
    const engine::Color outline = engine::Color::hex(0x16233F), skin = engine::Color::hex(0xFFE2C6);
    // Both outlines come before the skin, so no dark line crosses the join; 82 against 66 leaves
    // an 8-unit rim.
    blob(world, "TipOutline", h, {kHandTipX, 30}, {82, 150}, outline);
    blob(world, "PalmOutline", h, {5, -55}, {150, 130}, outline);
    blob(world, "Finger", h, {kHandTipX, 30}, {66, 134}, skin);
    blob(world, "Palm", h, {5, -55}, {134, 114}, skin);
    blob(world, "Nail", h, {kHandTipX, 72}, {34, 34}, engine::Color::white());
    h.setActive(false);
    return h;
}

} // namespace content
