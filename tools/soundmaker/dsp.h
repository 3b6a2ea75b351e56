// Small deterministic DSP kit for the sound maker: seeded noise, band-limited oscillators with
// pitch curves, envelopes, biquad filters and the finishing steps every sound goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundmaker {

constexpr int kRate = 22050;
using Signal = std::vector<float>;
using Curve = std::function<float(float seconds)>;

size_t samplesFor(float seconds);
inline float timeOf(size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// splitmix64: the same numbers on every machine and compiler, unlike the standard distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    float uniform(); // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    float bipolar() { return range(-1.0f, 1.0f); }

private:
    std::uint64_t state_;
};

struct Partial {
    float ratio;     // of the fundamental
    float amplitude;
    float decay = 0; // seconds to fall by 1/e; 0 keeps it steady
};

// Sum of sine partials following a pitch curve. Partials above 0.45 of the sample rate are left out
// sample by sample, so sweeps never alias. Phases start from `rng` when given, else at zero.
Signal tone(float seconds, const Curve& frequency, const std::vector<Partial>& partials, Rng* rng = nullptr);
Signal noise(float seconds, Rng& rng);
// Noise smoothed to change at about `rate` Hz, for jitter and roughness; roughly -1..1.
Signal slowNoise(float seconds, float rate, Rng& rng);

Curve constant(float value);
// Exponential glide from `from` to `to` over `seconds`, then held.
Curve glide(float from, float to, float seconds);

// Envelope shapes over time in seconds.
float attackDecay(float t, float attack, float decay);
float attackHoldRelease(float t, float attack, float hold, float release);
float smoothStep(float edge0, float edge1, float x);

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float frequency, float q);
    void set(float frequency, float q);
    float process(float x);

private:
    Kind kind_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void filter(Signal& s, Biquad::Kind kind, float frequency, float q = 0.7071f);
// A filter whose centre follows a curve (recomputed every sample).
void sweepFilter(Signal& s, Biquad::Kind kind, const Curve& frequency, float q);
// Filters a loop as if it repeated for ever, so the result still loops without a seam.
void filterLoop(Signal& s, Biquad::Kind kind, float frequency, float q = 0.7071f);

void shape(Signal& s, const Curve& gain);
void modulate(Signal& s, const Signal& gain);
// The last 5 ms of `add` are tapered, so a part cut off before it has died away never clicks.
void mixInto(Signal& into, const Signal& add, float atSeconds, float gain = 1.0f);

// Raised-cosine fades at both ends.
void fadeEdges(Signal& s, float fadeIn, float fadeOut);
// Gentle tanh saturation of the signal scaled to full peak: tames the first spike of an impact so its
// body is louder at the same peak level.
void saturate(Signal& s, float drive);
void removeMean(Signal& s);
// Scales the peak to `dbfs` (about -3 dBFS for every shipped sound).
void normalise(Signal& s, float dbfs);
float peakOf(const Signal& s);
float rmsOf(const Signal& s);

} // namespace soundmaker
