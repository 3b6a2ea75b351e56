// Placement of an interface element inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of its own size), anchored position of the pivot from the anchors, and size delta
// (size beyond the anchors' span), all in canvas units. The parent is the nearest object up the
// hierarchy with a RectTransform, or the canvas (the whole screen). The object's local scale scales
// the element and its children about the pivot.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect.h"

#include <optional>

namespace engine::ui {

class RectTransform : public Component {
    HX_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void visit(FieldVisitor& v) override;

    // Fills the parent exactly (backgrounds, full-screen panels).
    void stretchToParent();
    Placement placeIn(const Placement& parent) const;
    // Screen pixels, origin bottom left; empty when the element is under no canvas.
    Rect screenRect() const;
};

// The placement of an object laid out by the outermost canvas above it (or on it); none outside a canvas.
std::optional<Placement> placementOf(const Object& object, Vec2 screenSize);

} // namespace engine::ui
