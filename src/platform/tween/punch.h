// The shape of a punch: out from rest to the full strength, then swings to alternate sides that shrink
// linearly to nothing, so it is back at rest exactly at the end.
#pragma once

#include "platform/core/math.h"

namespace engine {

constexpr int kMaxPunchSwings = 1000;

struct PunchShape {
    int swings = 1;          // peaks, the first at full strength
    float elasticity = 1.0f; // 0..1: how far the swings to the other side go
};

// Vibrato is in swings per second (each peak is one swing); at least one swing.
PunchShape makePunchShape(float duration, int vibrato, float elasticity);

// The offset at progress 0..1; zero at 0 and at 1.
Vec3 punchOffset(const Vec3& strength, const PunchShape& shape, float progress);

} // namespace engine
