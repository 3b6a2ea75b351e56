#include "platform/ui/canvas.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Canvas::visit(FieldVisitor& v) {
    v.field("referenceResolution", referenceResolution);
    v.field("matchWidthOrHeight", matchWidthOrHeight);
    v.field("expand", expand);
    v.field("sortOrder", sortOrder);
}

// A canvas is useless without the system that hit-tests it, so the first one brings it in.
void Canvas::awake() {
    UiSystem::ensure(engine());
}

float Canvas::scaleFactor(Vec2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 for a 0.5 match.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Placement Canvas::placement(Vec2 screen) const {
    float k = scaleFactor(screen);
    return {{{0, 0}, screen / k}, {k, k}, {}};
}

} // namespace engine::ui
