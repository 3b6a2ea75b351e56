// A sprite (or a plain coloured rectangle, rounded if asked) filling the element's rectangle, with an
// optional partial fill for bars and radial timers.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

#include <string>

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    HX_COMPONENT(Image)
  public:
    // Empty draws the colour alone.
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true; // radial only
    float cornerRadius = 0.0f; // canvas units
    // A copy of the shape in this colour drawn beneath it, moved by the offset (canvas units): the
    // raised edge of a button or the drop shadow of a panel. Transparent draws none.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -10};

    void visit(FieldVisitor& v) override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as empty.
    void setFillAmount(float amount);
    // The part of a full rectangle that a linear fill covers (the whole of it for other methods).
    Rect filledRect(const Rect& full) const;

  private:
    float fillAmount_ = 1.0f;
};

} // namespace engine::ui
