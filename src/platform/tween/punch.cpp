#include "platform/tween/punch.h"

#include <algorithm>

namespace engine {

PunchShape makePunchShape(float duration, int vibrato, float elasticity) {
    PunchShape s;
    // Capped: a very long punch would otherwise overflow the count.
    double swings = std::round(2.0 * std::max(vibrato, 0) * std::max(double(duration), 0.0));
    s.swings = int(std::clamp(swings, 1.0, double(kMaxPunchSwings)));
    s.elasticity = clamp01(elasticity);
    return s;
}

namespace {
// Keyframe k of swings + 2 (rest, the peaks, rest) as a multiple of the strength.
float keyframe(const PunchShape& s, int k) {
    if (k <= 0 || k > s.swings) return 0.0f;
    float size = float(s.swings - (k - 1)) / float(s.swings);
    return (k % 2 == 1) ? size : -size * s.elasticity;
}
} // namespace

Vec3 punchOffset(const Vec3& strength, const PunchShape& shape, float progress) {
    if (progress <= 0.0f || progress >= 1.0f) return Vec3::zero();
    const int legs = shape.swings + 1; // equal legs between the keyframes
    float at = progress * float(legs);
    int leg = std::min(int(at), legs - 1);
    float s = at - float(leg);
    // A half cosine between keyframes: the motion stops at every peak like a spring's.
    float w = 0.5f * (1.0f - std::cos(kPi * s));
    float a = keyframe(shape, leg), b = keyframe(shape, leg + 1);
    return strength * (a + (b - a) * w);
}

} // namespace engine
