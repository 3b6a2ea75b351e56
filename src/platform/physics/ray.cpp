/*
 * Finds where a ray first enters a box or a sphere and gives the distance and surface normal
 * there. raycastShape picks the test by the shape's kind. Because the direction has length one,
 * the ray parameter each test solves for is already the distance compared with maxDistance.
 */
#include "platform/physics/ray.h"

#include <limits>

namespace engine::physics {

namespace {

std::optional<RayShapeHit> rayBox(const Shape& s, const Vec3& origin, const Vec3& direction,
                                  float maxDistance) {
    Quat toLocal = s.rotation.conjugate();
    Vec3 o = toLocal * (origin - s.centre);
    Vec3 d = toLocal * direction;
    const Vec3& e = s.halfExtents;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a component this small would blow up, so the axis either rejects the ray or
        // leaves the interval alone.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return std::nullopt; // parallel to the slab and outside it
            continue;
        }
        // The ray enters the slab through the face it looks at.
        float enter = (d[i] > 0 ? -e[i] - o[i] : e[i] - o[i]) / d[i];
        float leave = (d[i] > 0 ? e[i] - o[i] : -e[i] - o[i]) / d[i];
        // The latest entry and the earliest exit bound the stretch inside all slabs: e = 1, o =
        // -5, d = 1 give enter 4, leave 6 and a normal of -1 on that axis.
        if (enter > tNear) {
            tNear = enter;
            nearAxis = i;
            nearSign = d[i] > 0 ? -1.0f : 1.0f;
        }
        if (leave < tFar) tFar = leave;
        if (tNear > tFar) return std::nullopt;
    }
    // A zero direction sets no axis; a negative tNear means the ray starts inside or the box lies
    // behind it.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return std::nullopt;
    Vec3 n;
    n[nearAxis] = nearSign;
    return RayShapeHit{tNear, s.rotation * n};
}

std::optional<RayShapeHit> raySphere(const Shape& s, const Vec3& origin, const Vec3& direction,
                                     float maxDistance) {
    Vec3 m = origin - s.centre;
    float b = dot(m, direction);
    float c = m.lengthSquared() - s.radius * s.radius;
    if (c < 0 || b > 0) return std::nullopt; // starts inside, or outside and looking away
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0) t = 0;
    if (t > maxDistance) return std::nullopt;
    Vec3 n = (origin + direction * t - s.centre).normalized();
    // With radius zero the hit point is the centre itself, which yields no direction to normalise.
    if (n == Vec3{}) n = -direction;
    return RayShapeHit{t, n};
}

} // namespace

std::optional<RayShapeHit> raycastShape(const Shape& s, const Vec3& origin, const Vec3& direction,
                                        float maxDistance) {
    return s.kind == ShapeKind::Box ? rayBox(s, origin, direction, maxDistance)
                                    : raySphere(s, origin, direction, maxDistance);
}

} // namespace engine::physics
