#include "platform/physics/sweep.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics {

namespace {

// Smallest spacing between samples, so that shapes without thickness still end in a finite count.
constexpr float kMinSpacing = 1e-3f;

// How far any point of the shape moves through its own rotation and growth (translation apart).
float ownTravel(const Shape& s0, const Shape& s1, float outerRadius) {
    if (s0.kind == ShapeKind::Sphere) return std::fabs(s1.radius - s0.radius);
    float travel = (s1.halfExtents - s0.halfExtents).length();
    if (!(s0.rotation == s1.rotation)) {
        // An arc is never shorter than its chord, so angle times radius bounds a corner's path.
        float radians = angleBetween(s0.rotation, s1.rotation) * kDegToRad;
        travel += radians * outerRadius;
    }
    return travel;
}

} // namespace

Motion motionOf(const Shape& s0, const Shape& s1) {
    return motionOf(s0, outerRadius(s0), s1, outerRadius(s1));
}

Motion motionOf(const Shape& s0, float outerRadius0, const Shape& s1, float outerRadius1) {
    Motion m;
    m.still = s0 == s1;
    m.from = s0.centre;
    m.to = s1.centre;
    m.outerRadius = std::max(outerRadius0, outerRadius1);
    m.ownTravel = ownTravel(s0, s1, m.outerRadius);
    m.innerRadius = std::min(innerRadius(s0), innerRadius(s1));
    return m;
}

int substepCount(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1) {
    return substepCount(motionOf(a0, a1), motionOf(b0, b1));
}

int substepCount(const Motion& a, const Motion& b) {
    if (a.still && b.still) return 1;
    float travel = ((a.to - a.from) - (b.to - b.from)).length() + a.ownTravel + b.ownTravel;
    float spacing = std::max(a.innerRadius + b.innerRadius, kMinSpacing);
    // The usual case, settled without the division: the quotient cannot round above 1.
    if (travel <= spacing) return 1;
    float n = std::ceil(travel / spacing);
    if (!(n < static_cast<float>(kMaxSubsteps))) return kMaxSubsteps; // also a NaN from an overflow
    return std::max(1, static_cast<int>(n));
}

bool mayTouch(const Motion& a, const Motion& b) {
    // In double, from b's centre relative to a's: the nearest it comes over the step, against the sum
    // of the largest bounding spheres. A sample's shapes lie inside those spheres up to float rounding,
    // which the margins (a thousandth of the reach and of the coordinates' size) exceed many times over.
    auto d = [](const Vec3& v) { return std::array<double, 3>{v.x, v.y, v.z}; };
    const auto a0 = d(a.from), a1 = d(a.to), b0 = d(b.from), b1 = d(b.to);
    double start[3], change[3], size = 0;
    for (int i = 0; i < 3; ++i) {
        start[i] = b0[i] - a0[i];
        change[i] = (b1[i] - a1[i]) - start[i];
        size = std::max({size, std::fabs(a0[i]), std::fabs(a1[i]), std::fabs(b0[i]), std::fabs(b1[i])});
    }
    double along = 0, length2 = 0;
    for (int i = 0; i < 3; ++i) {
        along -= start[i] * change[i];
        length2 += change[i] * change[i];
    }
    double t = length2 > 0 ? std::clamp(along / length2, 0.0, 1.0) : 0.0;
    double nearest2 = 0;
    for (int i = 0; i < 3; ++i) {
        double c = start[i] + change[i] * t;
        nearest2 += c * c;
    }
    double reach = (double(a.outerRadius) + double(b.outerRadius)) * 1.001 + size * 1e-3 + 1e-5;
    // Anything not finite keeps the pair: a NaN compares false.
    return !(nearest2 > reach * reach);
}

std::optional<Contact> sweptContact(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1) {
    return sweptContact(a0, a1, b0, b1, substepCount(a0, a1, b0, b1));
}

std::optional<Contact> sweptContact(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1, int n) {
    for (int k = 1; k < n; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(n);
        if (auto c = contact(interpolate(a0, a1, t), interpolate(b0, b1, t))) return c;
    }
    return contact(a1, b1);
}

} // namespace engine::physics
