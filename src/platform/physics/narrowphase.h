// Exact overlap of two shapes with a contact (point, normal, depth). Boxes against boxes use the
// separating axis test on 15 axes (3 face normals of each box and the 9 cross products of their edges).
#pragma once

#include "platform/physics/shape.h"

#include <optional>

namespace engine::physics {

struct Contact {
    Vec3 point;      // a point inside both shapes (approximate for boxes)
    Vec3 normal;     // unit, from a towards b: the direction of least penetration
    float depth = 0; // how far b would have to move along the normal to separate
};

// Shapes that only touch (zero depth) do not overlap, so colliders placed face to face stay quiet.
std::optional<Contact> contact(const Shape& a, const Shape& b);
// The same from the shapes' frames (frameOf), for a caller that keeps them.
std::optional<Contact> contact(const Shape& a, const ShapeFrame& fa, const Shape& b, const ShapeFrame& fb);

} // namespace engine::physics
