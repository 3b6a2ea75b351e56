// The DSP kit of the sound maker; filters follow the well-known RBJ audio-EQ cookbook.
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundmaker {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// 9922.5 Hz at the 22050 Hz rate, a little below the 11025 Hz Nyquist limit.
constexpr float kMaxPartialHz = 0.45f * kRate;

} // namespace

// Rounds to the nearest sample, so 0.005 s (110.25 samples) gives 110. Negative times count as 0.
size_t samplesFor(float seconds) { return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * kRate)); }

// Relies on unsigned 64-bit wrap-around. The state only steps by a fixed odd constant; the mixing
// below works on a copy.
std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds up
// to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }

Signal tone(float seconds, const Curve& frequency, const std::vector<Partial>& partials, Rng* rng) {
    Signal out(samplesFor(seconds));
    std::vector<double> phase(partials.size(), 0.0);
    if (rng != nullptr) {
        // One draw per partial, so changing the number of partials shifts every later draw from
        // the same generator.
        for (double& p : phase) p = rng->uniform() * kTwoPi;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        float t = timeOf(i);
        double f = frequency(t);
        double sum = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const Partial& p = partials[k];
            double fk = f * p.ratio;
            // A partial that is too high is only muted: its phase still advances below, so it
            // comes back in step when the pitch falls.
            if (fk < kMaxPartialHz) {
                double a = p.amplitude;
                if (p.decay > 0) a *= std::exp(-t / p.decay);
                sum += a * std::sin(phase[k]);
            }
            // Accumulated phase keeps sweeps continuous.
            phase[k] = std::fmod(phase[k] + kTwoPi * fk / kRate, kTwoPi);
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

Signal noise(float seconds, Rng& rng) {
    Signal out(samplesFor(seconds));
    for (float& v : out) v = rng.bipolar();
    return out;
}

// Rates under 10 Hz act as 10 Hz, because Biquad::set clamps the cutoff.
Signal slowNoise(float seconds, float rate, Rng& rng) {
    Signal out = noise(seconds, rng);
    // Two low-pass passes smooth the steps; the gain brings the level back to about full scale.
    filter(out, Biquad::Kind::LowPass, rate, 0.5f);
    filter(out, Biquad::Kind::LowPass, rate, 0.5f);
    float peak = peakOf(out);
    if (peak > 0) {
        for (float& v : out) v /= peak;
    }
    return out;
}

Curve constant(float value) {
    return [value](float) { return value; };
}

// Equal times give equal pitch ratios: from 100 to 400 Hz, the halfway point is 200 Hz, not 250.
// Both ends must be nonzero with the same sign, and `seconds` above zero.
Curve glide(float from, float to, float seconds) {
    return [from, to, seconds](float t) {
        float x = std::clamp(t / seconds, 0.0f, 1.0f);
        return from * std::pow(to / from, x);
    };
}

// Linear rise to 1, then a fall to about 0.37 after each further `decay` seconds. An attack of 0
// skips the division and starts at full level. A very long decay, such as 100 s, leaves a short
// sound almost flat.
float attackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// With 0.04, 0.5 and 0.25 the gain is 1 from 0.04 to 0.54 s, 0.5 at 0.665 s and 0 from 0.79 s on.
// `release` must be above zero.
float attackHoldRelease(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return smoothStep(0, attack, t);
    if (t < attack + hold) return 1;
    return 1 - smoothStep(attack + hold, attack + hold + release, t);
}

// The slope is zero at both edges, so joined segments have no corner. The edges must differ, since
// their distance is the divisor.
float smoothStep(float edge0, float edge1, float x) {
    float u = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

Biquad::Biquad(Kind kind, float frequency, float q) : kind_(kind) { set(frequency, q); }

// Replaces only the coefficients and keeps the past samples, so it can be called in mid-signal.
// The limits keep the cutoff below Nyquist and the division by `q` finite.
void Biquad::set(float frequency, float q) {
    double f = std::clamp(static_cast<double>(frequency), 10.0, 0.49 * kRate);
    double w = kTwoPi * f / kRate;
    double cosw = std::cos(w);
    double alpha = std::sin(w) / (2.0 * std::max(0.05f, q));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1 - cosw) / 2;
        b1 = 1 - cosw;
        b2 = (1 - cosw) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cosw) / 2;
        b1 = -(1 + cosw);
        b2 = (1 + cosw) / 2;
        break;
    case Kind::BandPass: // constant 0 dB peak gain
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    // Dividing everything by a0 here spares process() that division on each sample.
    double a0 = 1 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2 * cosw / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slots must be filled first, or both would end up holding the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void filter(Signal& s, Biquad::Kind kind, float frequency, float q) {
    Biquad f(kind, frequency, q);
    for (float& v : s) v = f.process(v);
}

void sweepFilter(Signal& s, Biquad::Kind kind, const Curve& frequency, float q) {
    Biquad f(kind, frequency(0), q);
    for (size_t i = 0; i < s.size(); ++i) {
        f.set(frequency(timeOf(i)), q);
        s[i] = f.process(s[i]);
    }
}

void filterLoop(Signal& s, Biquad::Kind kind, float frequency, float q) {
    // The first pass only settles the filter's state; by its end the state is what an endless
    // repetition would have, so the second pass joins its own start without a step.
    Biquad f(kind, frequency, q);
    // The output is dropped and `s` stays unfiltered, so the second pass reads the original input.
    for (float v : s) f.process(v);
    for (float& v : s) v = f.process(v);
}

void shape(Signal& s, const Curve& gain) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= gain(timeOf(i));
}

void modulate(Signal& s, const Signal& gain) {
    // Samples past the end of a shorter `gain` keep their level.
    for (size_t i = 0; i < s.size() && i < gain.size(); ++i) s[i] *= gain[i];
}

void mixInto(Signal& into, const Signal& add, float atSeconds, float gain) {
    size_t start = samplesFor(atSeconds);
    // The target grows to fit a part that runs past its end and is never shortened.
    if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0f);
    size_t taper = std::min(samplesFor(0.005f), add.size());
    for (size_t i = 0; i < add.size(); ++i) {
        float g = gain;
        size_t left = add.size() - i;
        // `left` is 1 on the last sample, so the gain ends at exactly 0. Parts shorter than 5 ms
        // are tapered over their whole length.
        if (left <= taper) g *= smoothStep(0.0f, static_cast<float>(taper), static_cast<float>(left - 1));
        into[start + i] += g * add[i];
    }
}

void fadeEdges(Signal& s, float fadeIn, float fadeOut) {
    // Each fade is capped at the signal's length; where the two overlap, a sample gets both gains.
    size_t in = std::min(samplesFor(fadeIn), s.size());
    size_t out = std::min(samplesFor(fadeOut), s.size());
    for (size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * static_cast<double>(i) / in));
    }
    for (size_t i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * static_cast<double>(i) / out));
    }
}

void saturate(Signal& s, float drive) {
    float peak = peakOf(s);
    if (peak <= 0) return;
    float scale = std::tanh(drive);
    // Dividing by tanh(drive) puts the peak at exactly 1 whatever the input level. With a drive of
    // 2, a sample at half the peak comes out at about 0.79. `drive` must not be 0.
    for (float& v : s) v = std::tanh(drive * v / peak) / scale;
}

void removeMean(Signal& s) {
    if (s.empty()) return;
    // Summed in double so that long signals don't lose small samples to rounding.
    double sum = 0;
    for (float v : s) sum += v;
    auto mean = static_cast<float>(sum / static_cast<double>(s.size()));
    for (float& v : s) v -= mean;
}

void normalise(Signal& s, float dbfs) {
    float peak = peakOf(s);
    if (peak <= 0) return;
    // Decibels to amplitude: -3 dBFS gives a peak of about 0.708. Silence has returned already, as
    // it has no peak to divide by.
    float gain = std::pow(10.0f, dbfs / 20.0f) / peak;
    for (float& v : s) v *= gain;
}

float peakOf(const Signal& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

float rmsOf(const Signal& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

} // namespace soundmaker
