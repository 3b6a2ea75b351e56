// Axis-aligned rectangles in screen pixels (origin bottom left, y up) or canvas units, and the placement
// of an element: its rectangle in its own units and how those map to pixels.
#pragma once

#include "platform/core/math.h"

#include <algorithm>

namespace engine::ui {

struct Rect {
    Vec2 min;
    Vec2 max;
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 centre() const { return (min + max) * 0.5f; }
    // Half-open, so two rectangles that share an edge never both hold a point on it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// An element's rectangle in its own units and the mapping from those units to screen pixels.
struct Placement {
    Rect local;
    Vec2 scale{1, 1};
    Vec2 offset;
    Vec2 toScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect screen() const {
        Vec2 a = toScreen(local.min);
        Vec2 b = toScreen(local.max);
        // A negative scale mirrors the element; the rectangle stays well formed.
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

} // namespace engine::ui
