// Seedable random source of an engine (deterministic for a given seed).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t nextU64();
    // Uniform in [min, max], both ends included.
    float range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int rangeInt(int min, int maxExclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    uint64_t state_ = 0;
};

} // namespace engine
