/*
 * Keeps a value inside its range, turns it into anchors for the fill and handle, and turns a
 * pointer position back into a value. Drags end in setValue, so they raise onValueChanged, while
 * loading and range changes go through setRange and stay silent.
 */
#include "platform/ui/slider.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

bool vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

} // namespace

void Slider::visit(FieldVisitor& v) {
    Selectable::visit(v);
    v.field("direction", direction);
    v.field("wholeNumbers", wholeNumbers);
    v.field("fillRect", fillRect);
    v.field("handleRect", handleRect);
    v.field("minValue", min_);
    v.field("maxValue", max_);
    v.field("value", value_);
    setRange(min_, max_); // values read from data obey the same rules
}

float Slider::clampValue(float v) const {
    // Comparisons with NaN are false, so std::clamp would let it through; it becomes the minimum
    // instead.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping: asking for 1.5 on a 0 to 1 slider already at 1 raises nothing.
    if (value_ != before) onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshVisuals();
}

void Slider::setRange(float lo, float hi) {
    min_ = std::min(lo, hi);
    max_ = std::max(lo, hi);
    setValueWithoutNotify(value_);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero, so an empty range counts as 0.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::refreshVisuals() {
    float t = normalizedValue();
    int axis = vertical(direction) ? 1 : 0;
    bool back = reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        // The cross axis keeps its full 0 to 1. At t = 0.25 a left-to-right fill spans x from 0 to
        // 0.25, a right-to-left one from 0.75 to 1.
        Vec2 lo{0, 0}, hi{1, 1};
        (axis ? lo.y : lo.x) = back ? 1 - t : 0;
        (axis ? hi.y : hi.x) = back ? 1 : t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle moves without stretching.
        float at = back ? 1 - t : t;
        (axis ? lo.y : lo.x) = at;
        (axis ? hi.y : hi.x) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::pointerDrag(Vec2 screen) {
    // The track is what the handle or fill moves in; without either, the slider's own rectangle.
    const Object* track = &object();
    if (RectTransform* r = handleRect ? handleRect.get() : fillRect.get())
        if (Transform* parent = r->transform().parent()) track = &parent->object();
    auto placement = placementOf(*track, engine().screenSize());
    if (!placement) return;
    Rect area = placement->screen();
    int axis = vertical(direction) ? 1 : 0;
    float extent = axis ? area.height() : area.width();
    // A track without length cannot be divided by; the value stays as it is.
    if (extent <= 0) return;
    // On a track from x = 100 to 300, a pointer at 150 gives 0.25, or 0.75 once reversed; beyond
    // the ends it sticks to 0 or 1.
    float t =
        std::clamp(((axis ? screen.y : screen.x) - (axis ? area.min.y : area.min.x)) / extent, 0.0f, 1.0f);
    setNormalizedValue(reversed(direction) ? 1 - t : t);
}

} // namespace engine::ui
