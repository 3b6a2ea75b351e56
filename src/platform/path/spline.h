// Uniform Catmull-Rom segments: the curve from p1 to p2 that passes through both, shaped by their
// neighbours p0 and p3, with t from 0 to 1.
#pragma once

#include "platform/core/math.h"

namespace engine {

inline Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    Vec3 a = p1 * 2.0f;
    Vec3 b = p2 - p0;
    Vec3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    Vec3 d = p1 * 3.0f - p0 - p2 * 3.0f + p3;
    return (a + (b + (c + d * t) * t) * t) * 0.5f;
}

// The derivative by t.
inline Vec3 catmullRomTangent(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    Vec3 b = p2 - p0;
    Vec3 c = p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3;
    Vec3 d = p1 * 3.0f - p0 - p2 * 3.0f + p3;
    return (b + (c * 2.0f + d * (3.0f * t)) * t) * 0.5f;
}

} // namespace engine
