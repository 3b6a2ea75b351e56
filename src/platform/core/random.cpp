#include "platform/core/random.h"

namespace engine {

void Random::reseed(uint64_t seed) { state_ = seed ^ 0x9E3779B97F4A7C15ull; }

uint64_t Random::nextU64() {
    // splitmix64: small, fast and good enough for gameplay randomness.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::range(float min, float max) {
    // 24 random bits over [0, 1] inclusive.
    float t = float(nextU64() >> 40) / float((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    return int(int64_t(min) + int64_t(nextU64() % span));
}

} // namespace engine
