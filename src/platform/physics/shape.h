// Collider shapes in world space (oriented boxes and spheres) and their bounding boxes.
// The binding applies the owner's transform and scale before handing a shape to the physics world.
#pragma once

#include "platform/core/math.h"

#include <array>
#include <cstdint>

namespace engine::physics {

enum class ShapeKind : std::uint8_t { Box, Sphere };

struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 centre;
    Vec3 halfExtents; // boxes
    Quat rotation;    // boxes
    float radius = 0; // spheres

    static Shape box(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation = Quat::identity());
    static Shape sphere(const Vec3& centre, float radius);
    bool operator==(const Shape&) const = default;
};

// Finite numbers and no negative size.
bool isValid(const Shape& s);

struct Aabb {
    Vec3 min, max;
    // Touching faces do not count, as for the shapes themselves.
    bool overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
               o.min.z < max.z;
    }
    Aabb merged(const Aabb& o) const { return {minVec(min, o.min), maxVec(max, o.max)}; }
};

Aabb aabbOf(const Shape& s);
// The point of the box closest to p: p itself when it lies inside.
Vec3 closestPoint(const Aabb& box, const Vec3& p);

// What the tests read of a shape besides its own fields, worked out once a shape rather than once a
// pair: its axes (boxes only), the radius of the smallest sphere around it and its bounding box, each
// exactly as axesOf, outerRadius and aabbOf give them.
struct ShapeFrame {
    std::array<Vec3, 3> axes;
    float outerRadius = 0;
    Aabb box;
};
ShapeFrame frameOf(const Shape& s);

// The shape part of the way from a to b (both of one kind): centre and size linear, rotation spherical.
Shape interpolate(const Shape& a, const Shape& b, float t);
// Radius of the largest sphere inside the shape, and of the smallest one around it (both at the centre).
float innerRadius(const Shape& s);
float outerRadius(const Shape& s);

} // namespace engine::physics
