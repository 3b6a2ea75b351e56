/*
 * Builds box and sphere colliders, checks them, and derives the bounds and radii that collision
 * tests read. Each function branches on the shape's kind and reads only the size fields that kind
 * uses. Bounds come from one helper per kind, shared by aabbOf and frameOf so that both give the
 * same box.
 */
#include "platform/physics/shape.h"

#include <algorithm>

namespace engine::physics {

namespace {

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Shape Shape::box(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    s.halfExtents = halfExtents;
    // isValid checks a rotation only for finite parts, so unit length rests on this step.
    s.rotation = rotation.normalized();
    return s;
}

Shape Shape::sphere(const Vec3& centre, float radius) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre;
    s.radius = radius;
    return s;
}

bool isValid(const Shape& s) {
    if (!finite(s.centre)) return false;
    // Zero size passes, so a point is valid; a sphere's half extents and rotation are not looked
    // at.
    if (s.kind == ShapeKind::Sphere) return std::isfinite(s.radius) && s.radius >= 0;
    const Quat& q = s.rotation;
    return finite(s.halfExtents) && s.halfExtents.x >= 0 && s.halfExtents.y >= 0 && s.halfExtents.z >= 0 &&
           std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

namespace {

Aabb sphereAabb(const Shape& s) {
    Vec3 r{s.radius, s.radius, s.radius};
    return {s.centre - r, s.centre + r};
}

Aabb boxAabb(const Shape& s, const std::array<Vec3, 3>& axes) {
    // Half size along each world axis: the absolute rotation matrix applied to the half extents.
    const auto& [ax, ay, az] = axes;
    const Vec3& e = s.halfExtents;
    // A box with half extents (2, 1, 1) turned 90 degrees about z gets h = (1, 2, 1).
    Vec3 h{std::fabs(ax.x) * e.x + std::fabs(ay.x) * e.y + std::fabs(az.x) * e.z,
           std::fabs(ax.y) * e.x + std::fabs(ay.y) * e.y + std::fabs(az.y) * e.z,
           std::fabs(ax.z) * e.x + std::fabs(ay.z) * e.y + std::fabs(az.z) * e.z};
    return {s.centre - h, s.centre + h};
}

} // namespace

Aabb aabbOf(const Shape& s) {
    return s.kind == ShapeKind::Sphere ? sphereAabb(s) : boxAabb(s, axesOf(s.rotation));
}

ShapeFrame frameOf(const Shape& s) {
    ShapeFrame f;
    f.outerRadius = outerRadius(s);
    if (s.kind == ShapeKind::Sphere) {
        f.axes = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
        f.box = sphereAabb(s);
    } else {
        // Kept in the frame and reused for the bounds, so the axes are worked out once.
        f.axes = axesOf(s.rotation);
        f.box = boxAabb(s, f.axes);
    }
    return f;
}

Vec3 closestPoint(const Aabb& box, const Vec3& p) {
    return {clampf(p.x, box.min.x, box.max.x), clampf(p.y, box.min.y, box.max.y),
            clampf(p.z, box.min.z, box.max.z)};
}

Shape interpolate(const Shape& a, const Shape& b, float t) {
    // The kind, and the fields it does not use, come from a.
    Shape s = a;
    s.centre = lerp(a.centre, b.centre, t);
    if (a.kind == ShapeKind::Sphere) {
        s.radius = lerp(a.radius, b.radius, t);
    } else {
        s.halfExtents = lerp(a.halfExtents, b.halfExtents, t);
        // Equal rotations skip the slerp, so a's passes through without rounding.
        if (!(a.rotation == b.rotation)) s.rotation = slerp(a.rotation, b.rotation, t);
    }
    return s;
}

// Half extents (1, 2, 2) give 1 here, the distance to the nearest face, and 3 from outerRadius,
// the distance to a corner.
float innerRadius(const Shape& s) {
    if (s.kind == ShapeKind::Sphere) return s.radius;
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

float outerRadius(const Shape& s) {
    return s.kind == ShapeKind::Sphere ? s.radius : s.halfExtents.length();
}

} // namespace engine::physics
