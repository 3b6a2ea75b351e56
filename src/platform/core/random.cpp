/*
 * Seeds the generator and maps its raw 64-bit draws onto integer ranges.
 */
#include "platform/core/random.h"

namespace engine {

void Random::reseed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting: INT_MIN to INT_MAX would overflow an int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    return int(int64_t(min) + int64_t(nextU64() % span));
}

} // namespace engine
