#include "platform/physics/sweep.h"

#include <algorithm>

namespace engine::physics {

namespace {

// Smallest spacing between samples, so that shapes without thickness still end in a finite count.
constexpr float kMinSpacing = 1e-3f;

// How far any point of the shape moves through its own rotation and growth (translation apart).
float ownTravel(const Shape& s0, const Shape& s1) {
    if (s0.kind == ShapeKind::Sphere) return std::fabs(s1.radius - s0.radius);
    float travel = (s1.halfExtents - s0.halfExtents).length();
    if (!(s0.rotation == s1.rotation)) {
        // An arc is never shorter than its chord, so angle times radius bounds a corner's path.
        float radians = angleBetween(s0.rotation, s1.rotation) * kDegToRad;
        travel += radians * std::max(outerRadius(s0), outerRadius(s1));
    }
    return travel;
}

} // namespace

int substepCount(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1) {
    if (a0 == a1 && b0 == b1) return 1;
    float travel =
        ((a1.centre - a0.centre) - (b1.centre - b0.centre)).length() + ownTravel(a0, a1) + ownTravel(b0, b1);
    float spacing = std::min(innerRadius(a0), innerRadius(a1)) + std::min(innerRadius(b0), innerRadius(b1));
    spacing = std::max(spacing, kMinSpacing);
    float n = std::ceil(travel / spacing);
    if (!(n < static_cast<float>(kMaxSubsteps))) return kMaxSubsteps; // also a NaN from an overflow
    return std::max(1, static_cast<int>(n));
}

std::optional<Contact> sweptContact(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1) {
    int n = substepCount(a0, a1, b0, b1);
    for (int k = 1; k < n; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(n);
        if (auto c = contact(interpolate(a0, a1, t), interpolate(b0, b1, t))) return c;
    }
    return contact(a1, b1);
}

} // namespace engine::physics
