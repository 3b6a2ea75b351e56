// How hard each generated level is: lot size, pieces, chain depth, blocked pieces, rings that cost an extra
// swipe, obstacles, hurdles and pedestrians, by level index.
#pragma once

#include "levels/swipe/generator.h"

namespace leveltool {

inline constexpr int kFirstGeneratedLevel = 12;

// The options of level `index` (12 to 199) without its seed.
content::GenerateOptions curveOptions(int index);

// The seed of try `attempt` at level `index`; the first try that succeeds is the shipped level.
uint64_t curveSeed(int index, int attempt);

} // namespace leveltool
