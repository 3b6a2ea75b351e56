// A slider: a value kept within [minValue, maxValue], shown by stretching a fill element and moving a
// handle element along the track (the fill's or handle's parent), and dragged by a pointer.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    HX_COMPONENT(Slider)
  public:
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised with the new value whenever it changes, by code or by a pointer.
    Event<float> onValueChanged;

    void visit(FieldVisitor& v) override;
    void onEnable() override { refreshVisuals(); }

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The value is clamped again into the new range; a reversed range is put the right way round.
    void setRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

  protected:
    void pointerDown(Vec2 screen) override { pointerDrag(screen); }
    void pointerDrag(Vec2 screen) override;

  private:
    float clampValue(float v) const;
    void refreshVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace engine::ui
