#include "platform/physics/narrowphase.h"

#include <limits>

namespace engine::physics {

namespace {

struct Obb {
    Vec3 centre;
    std::array<Vec3, 3> axis;
    Vec3 half;

    Vec3 closestPoint(const Vec3& p) const {
        Vec3 d = p - centre, q = centre;
        for (int i = 0; i < 3; ++i)
            q += axis[i] * clampf(dot(d, axis[i]), -half[i], half[i]);
        return q;
    }
};

float projectedRadius(const Obb& b, const Vec3& axis) {
    return b.half.x * std::fabs(dot(b.axis[0], axis)) + b.half.y * std::fabs(dot(b.axis[1], axis)) +
           b.half.z * std::fabs(dot(b.axis[2], axis));
}

std::optional<Contact> boxBox(const Shape& sa, const ShapeFrame& fa, const Shape& sb, const ShapeFrame& fb) {
    // Bounding spheres first: they settle most pairs whose bounds merely overlap, before any rotation.
    Vec3 t = sb.centre - sa.centre;
    float reach = fa.outerRadius + fb.outerRadius;
    if (t.lengthSquared() >= reach * reach) return std::nullopt;
    const Obb a{sa.centre, fa.axes, sa.halfExtents}, b{sb.centre, fb.axes, sb.halfExtents};
    float best = std::numeric_limits<float>::infinity();
    Vec3 bestAxis = Vec3::up();
    // False when the unit axis separates the boxes; otherwise keeps the shallowest axis seen.
    auto overlapOn = [&](const Vec3& axis) {
        float d = dot(t, axis);
        float depth = projectedRadius(a, axis) + projectedRadius(b, axis) - std::fabs(d);
        if (depth <= 0) return false;
        if (depth < best) {
            best = depth;
            bestAxis = d < 0 ? -axis : axis;
        }
        return true;
    };
    for (const Vec3& axis : a.axis)
        if (!overlapOn(axis)) return std::nullopt;
    for (const Vec3& axis : b.axis)
        if (!overlapOn(axis)) return std::nullopt;
    for (const Vec3& ea : a.axis) {
        for (const Vec3& eb : b.axis) {
            Vec3 axis = cross(ea, eb);
            float len2 = axis.lengthSquared();
            // Parallel edges give no new axis: the face normals already cover that case.
            if (len2 < 1e-6f) continue;
            if (!overlapOn(axis / std::sqrt(len2))) return std::nullopt;
        }
    }
    // Each centre's closest point on the other box lies in the overlap's neighbourhood; their midpoint is
    // a fair single contact point for a kinematic game that needs no manifold.
    Vec3 point = (b.closestPoint(a.centre) + a.closestPoint(b.centre)) * 0.5f;
    return Contact{point, bestAxis, best};
}

std::optional<Contact> boxSphere(const Shape& box, const Shape& sphere) {
    Vec3 local = box.rotation.conjugate() * (sphere.centre - box.centre);
    const Vec3& e = box.halfExtents;
    Vec3 q{clampf(local.x, -e.x, e.x), clampf(local.y, -e.y, e.y), clampf(local.z, -e.z, e.z)};
    Vec3 d = local - q;
    float dist2 = d.lengthSquared();
    float r = sphere.radius;
    if (dist2 >= r * r) return std::nullopt;
    if (dist2 > 1e-12f) {
        float dist = std::sqrt(dist2);
        return Contact{box.centre + box.rotation * q, box.rotation * (d / dist), r - dist};
    }
    // Centre inside the box: push out through the nearest face.
    int axis = 0;
    float gap = e.x - std::fabs(local.x);
    for (int i = 1; i < 3; ++i) {
        float g = e[i] - std::fabs(local[i]);
        if (g < gap) {
            gap = g;
            axis = i;
        }
    }
    Vec3 n;
    n[axis] = local[axis] < 0 ? -1.0f : 1.0f;
    return Contact{sphere.centre, box.rotation * n, r + gap};
}

std::optional<Contact> sphereSphere(const Shape& a, const Shape& b) {
    Vec3 d = b.centre - a.centre;
    float reach = a.radius + b.radius;
    float dist2 = d.lengthSquared();
    if (dist2 >= reach * reach) return std::nullopt;
    float dist = std::sqrt(dist2);
    Vec3 n = dist > 1e-6f ? d / dist : Vec3::up();
    float depth = reach - dist;
    return Contact{a.centre + n * (a.radius - depth * 0.5f), n, depth};
}

} // namespace

std::optional<Contact> contact(const Shape& a, const Shape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxBox(a, frameOf(a), b, frameOf(b));
    return contact(a, ShapeFrame{}, b, ShapeFrame{});
}

std::optional<Contact> contact(const Shape& a, const ShapeFrame& fa, const Shape& b, const ShapeFrame& fb) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxBox(a, fa, b, fb);
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) return sphereSphere(a, b);
    if (a.kind == ShapeKind::Box) return boxSphere(a, b);
    auto c = boxSphere(b, a);
    if (c) c->normal = -c->normal;
    return c;
}

} // namespace engine::physics
