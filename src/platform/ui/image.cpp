/*
 * Passes an image's fields to a visitor and cuts a rectangle down to its filled part, using a fill
 * amount that setFillAmount keeps within 0 to 1.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace engine::ui {

void Image::visit(FieldVisitor& v) {
    Graphic::visit(v);
    v.field("sprite", sprite);
    v.field("fillMethod", fillMethod);
    v.field("fillOrigin", fillOrigin);
    v.field("fillClockwise", fillClockwise);
    v.field("cornerRadius", cornerRadius);
    v.field("shadowColor", shadowColor);
    v.field("shadowOffset", shadowOffset);
    v.field("fillAmount", fillAmount_);
    setFillAmount(fillAmount_); // a value read from data obeys the same bounds
}

void Image::setFillAmount(float amount) {
    // Comparisons with NaN are false, so NaN falls to the 0 branch.
    fillAmount_ = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

Rect Image::filledRect(const Rect& full) const {
    Rect r = full;
    // The edge at the origin stays and the opposite one moves: x 100..300 at 0.25 becomes
    // 100..150, or 250..300 with origin 1.
    if (fillMethod == FillMethod::Horizontal) {
        float w = full.width() * fillAmount_;
        if (fillOrigin == 1)
            r.min.x = full.max.x - w;
        else
            r.max.x = full.min.x + w;
    } else if (fillMethod == FillMethod::Vertical) {
        float h = full.height() * fillAmount_;
        if (fillOrigin == 1)
            r.min.y = full.max.y - h;
        else
            r.max.y = full.min.y + h;
    }
    return r;
}

} // namespace engine::ui
