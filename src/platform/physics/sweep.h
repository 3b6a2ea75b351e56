// Contact of two shapes that both move between two physics steps, found by sub-stepping.
// The sample spacing is the sum of the shapes' inner radii, measured along the largest distance any
// point of one shape travels relative to the other (translation, plus rotation times the outer radius,
// plus growth). Two shapes whose centres pass within 0.86 times the sum of their inner radii of each
// other are always found, so a body cannot tunnel through a thin wall; a glancing touch of two corners
// in mid-step can be missed. The count is capped at kMaxSubsteps per pair and step.
#pragma once

#include "platform/physics/narrowphase.h"

namespace engine::physics {

constexpr int kMaxSubsteps = 256;

// How many samples the step from (a0, b0) to (a1, b1) needs; 1 when neither moves.
int substepCount(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1);

// What one shape's move over a step (s0 to s1, of one kind) brings to the pairs it is in: worked out
// once a shape and step instead of once a pair.
struct Motion {
    bool still = true; // s0 == s1
    Vec3 from, to;     // the centres
    float ownTravel = 0; // of any point through the shape's rotation and growth
    float innerRadius = 0; // the smaller of the two ends'
    float outerRadius = 0; // the larger of the two ends'
};
Motion motionOf(const Shape& s0, const Shape& s1);
// The same with the two ends' outer radii given (from their frames).
Motion motionOf(const Shape& s0, float outerRadius0, const Shape& s1, float outerRadius1);
// As above, from the two shapes' motions.
int substepCount(const Motion& a, const Motion& b);
// False only when the two shapes' bounding spheres stay apart through the whole step, with room to
// spare for rounding: then no sample can touch, and the pair needs no sampling.
bool mayTouch(const Motion& a, const Motion& b);

// The contact at the first of the samples at t = k/n (k = 1..n) where the shapes overlap. The start
// (t = 0) is left out: it was the end of the previous step, so a pair that separates during this step
// is reported as separated now.
std::optional<Contact> sweptContact(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1);
// The same with the sample count given (from substepCount).
std::optional<Contact> sweptContact(const Shape& a0, const Shape& a1, const Shape& b0, const Shape& b1, int n);

} // namespace engine::physics
