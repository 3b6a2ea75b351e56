// Seedable random source of an engine (deterministic for a given seed).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    // Here rather than out of line: a burst of particles draws several a particle.
    uint64_t nextU64() {
        // splitmix64: small, fast and good enough for gameplay randomness.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [min, max], both ends included.
    float range(float min, float max) {
        // 24 random bits over [0, 1] inclusive. Times the reciprocal in double rounds to the very float
        // the division by 2^24 - 1 gives, for every one of the 2^24 values (tried), and costs less.
        float t = float(double(nextU64() >> 40) * (1.0 / double((1u << 24) - 1)));
        return min + (max - min) * t;
    }
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int rangeInt(int min, int maxExclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    uint64_t state_ = 0;
};

} // namespace engine
