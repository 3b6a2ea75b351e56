// The root of an interface tree: a screen-space overlay laid out at a reference resolution and scaled
// to the real screen. Canvases draw in order of sortOrder; a canvas inside another is not a layer of
// its own, the outermost one lays out and orders the whole tree.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace engine::ui {

class Canvas : public Component {
    HX_COMPONENT(Canvas)
  public:
    Vec2 referenceResolution{1080, 1920};
    // 0 follows the screen's width, 1 its height, in between a logarithmic blend of the two.
    float matchWidthOrHeight = 0.0f;
    // Instead of the match: the whole reference area fits on any screen shape (scaled by the smaller
    // ratio), and the spare length goes to the edges that elements are anchored to.
    bool expand = false;
    int sortOrder = 0;

    void visit(FieldVisitor& v) override;
    void awake() override;

    // Pixels per canvas unit on a screen of that size.
    float scaleFactor(Vec2 screenSize) const;
    // The canvas's own area in canvas units: the whole screen.
    Vec2 size(Vec2 screenSize) const { return screenSize / scaleFactor(screenSize); }
    // What the canvas's children are laid out in.
    Placement placement(Vec2 screenSize) const;
};

} // namespace engine::ui
