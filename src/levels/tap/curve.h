// How hard each generated tap level is, by level index: field, planes, markers and turn codes,
// pedestrians, planes blocked at the start, chain depth and spare taps. Levels 0 to 7 are written by hand.
#pragma once

#include "levels/tap/generator.h"

namespace content {

inline constexpr int kTapFirstGeneratedLevel = 8;

// The target of level `index` (8 to 49), without its seed.
TapGenerateOptions tapCurveOptions(int index);

// The seed of try `attempt` at level `index`; the first try that succeeds (and is like no earlier
// level) is the shipped level.
uint64_t tapCurveSeed(int index, int attempt);

} // namespace content
