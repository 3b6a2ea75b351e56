// A ray against one shape: slab test in the box's own frame, or the quadratic for a sphere.
#pragma once

#include "platform/physics/shape.h"

#include <optional>

namespace engine::physics {

struct RayShapeHit {
    float distance = 0;
    Vec3 normal; // unit, facing the ray's origin side
};

// `direction` must be unit length. A ray that starts inside the shape does not hit it, so a volume
// around the camera cannot hide everything behind it.
std::optional<RayShapeHit> raycastShape(const Shape& s, const Vec3& origin, const Vec3& direction,
                                        float maxDistance);

} // namespace engine::physics
