/*
 * Computes where an element lies from its anchors, pivot and sizes. placementOf starts from the
 * outermost canvas and goes down the hierarchy, each placeIn result becoming the parent of the
 * next; screenRect turns the last one into pixels.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <vector>

namespace engine::ui {
namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

void RectTransform::visit(FieldVisitor& v) {
    v.field("anchorMin", anchorMin);
    v.field("anchorMax", anchorMax);
    v.field("pivot", pivot);
    v.field("anchoredPosition", anchoredPosition);
    v.field("sizeDelta", sizeDelta);
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Placement RectTransform::placeIn(const Placement& parent) const {
    Vec2 span = parent.local.size();
    Vec2 lo = parent.local.min + mul(span, anchorMin);
    Vec2 hi = parent.local.min + mul(span, anchorMax);
    // In a parent spanning 0..1000, anchors 0 and 1 with a size delta of -40 give size 960; with
    // pivot 0.5 the element covers 20..980.
    Vec2 size = (hi - lo) + sizeDelta;
    // The anchored position is measured from the point of the anchors' span that lines up with the pivot.
    Vec2 pivotAt = lo + mul(hi - lo, pivot) + anchoredPosition;
    Placement out;
    out.local.min = pivotAt - mul(size, pivot);
    out.local.max = out.local.min + size;
    Vec3 s = transform().localScale();
    Vec2 own{s.x, s.y};
    out.scale = mul(parent.scale, own);
    // Keeps the pivot on the same pixel when the element is scaled: with pivotAt 500, own scale 2
    // and parent scale 1, the offset changes by -500, and 500 * 2 - 500 is 500 again.
    out.offset = parent.offset + mul(mul(pivotAt, Vec2{1 - own.x, 1 - own.y}), parent.scale);
    return out;
}

Rect RectTransform::screenRect() const {
    auto p = placementOf(object(), engine().screenSize());
    return p ? p->screen() : Rect{};
}

std::optional<Placement> placementOf(const Object& object, Vec2 screenSize) {
    std::vector<const Object*> chain; // from the object up to its root
    for (const Object* o = &object; o;
         o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
        chain.push_back(o);
    // The chain ends at the root, so the reverse search meets the outermost canvas first.
    auto root =
        std::find_if(chain.rbegin(), chain.rend(), [](const Object* o) { return o->getComponent<Canvas>(); });
    if (root == chain.rend()) return std::nullopt;
    Placement p = (*root)->getComponent<Canvas>()->placement(screenSize);
    // Starts below the canvas's object, whose own RectTransform has no say; objects without one
    // pass the placement on unchanged.
    for (auto it = root + 1; it != chain.rend(); ++it)
        if (const auto* rt = (*it)->getComponent<RectTransform>()) p = rt->placeIn(p);
    return p;
}

} // namespace engine::ui
