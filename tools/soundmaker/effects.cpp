// Recipes of the sound effects. Every random choice comes from a seeded Rng, so a rebuild makes the
// same files. Levels inside a recipe are relative: each sound is normalised at the end.
#include "effects.h"

#include <algorithm>
#include <cmath>

namespace soundmaker {
namespace {

using Kind = Biquad::Kind;
constexpr float kTwoPi = 6.2831853f;

// Note frequencies (equal temperament, A4 = 440 Hz).
constexpr float kC3 = 130.81f, kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kB5 = 987.77f;
constexpr float kC6 = 1046.50f, kE6 = 1318.51f, kG6 = 1567.98f, kC7 = 2093.00f, kE7 = 2637.02f;

// Rumble removal, softening of the top end, short fades so nothing clicks, and the common peak level.
void finishOneShot(Signal& s, float lowPassHz, float fadeOut, float fadeIn = 0.002f) {
    filter(s, Kind::HighPass, 30.0f);
    filter(s, Kind::LowPass, lowPassHz);
    fadeEdges(s, fadeIn, fadeOut);
    normalise(s, kPeakDbfs);
}

Curve decayEnvelope(float attack, float decay) {
    return [attack, decay](float t) { return attackDecay(t, attack, decay); };
}

Curve holdEnvelope(float attack, float hold, float release) {
    return [attack, hold, release](float t) { return attackHoldRelease(t, attack, hold, release); };
}

Signal burst(float seconds, Rng& rng, float centreHz, float q, float decay) {
    Signal s = noise(seconds, rng);
    filter(s, Kind::BandPass, centreHz, q);
    shape(s, decayEnvelope(0.0005f, decay));
    return s;
}

// Short band-passed ticks scattered after an impact: the loose bits settling.
void scatterDebris(Signal& into, Rng& rng, int count, float from, float to, float loHz, float hiHz) {
    for (int k = 0; k < count; ++k) {
        // One draw per statement: the order of draws inside a call's arguments would be up to the compiler.
        float at = rng.range(from, to);
        float centre = rng.range(loHz, hiHz);
        float decay = rng.range(0.006f, 0.018f);
        Signal grain = burst(0.06f, rng, centre, 2.5f, decay);
        float fallOff = std::max(0.15f, 1.0f - (at - from) / (to - from));
        mixInto(into, grain, at, rng.range(0.8f, 1.6f) * fallOff);
    }
}

std::vector<Partial> softSquare(int highest) {
    std::vector<Partial> p;
    for (int n = 1; n <= highest; n += 2) p.push_back({static_cast<float>(n), 1.0f / static_cast<float>(n)});
    return p;
}

// A small plane's engine at idle-taxi speed. Every part repeats a whole number of times in one
// second (55 Hz firing, 20 Hz blade chop, 3 Hz wobble, looped noise), so the file loops seamlessly.
Signal engineLoop() {
    const float len = 1.0f;
    Rng rng(0xE6613E);
    std::vector<Partial> partials;
    for (int n = 1; n <= 36; ++n) {
        float a = 1.0f / std::pow(static_cast<float>(n), 1.25f);
        if (n == 2) a *= 1.6f;
        if (n == 4) a *= 1.3f;
        partials.push_back({static_cast<float>(n), a});
    }
    Curve firing = [](float t) { return 55.0f + 0.8f * std::cos(kTwoPi * 3.0f * t); };
    Signal hum = tone(len, firing, partials, &rng);
    filterLoop(hum, Kind::LowPass, 1800.0f);

    Signal air = noise(len, rng);
    filterLoop(air, Kind::LowPass, 650.0f);
    filterLoop(air, Kind::HighPass, 120.0f);

    Signal whine = tone(len, constant(1320.0f), {{1, 1}, {2, 0.2f}}, &rng);

    Signal out(hum.size());
    for (size_t i = 0; i < out.size(); ++i) {
        float chop = std::cos(kTwoPi * 20.0f * timeOf(i));
        out[i] = hum[i] * (0.85f + 0.15f * chop) + 1.6f * air[i] * (0.65f + 0.35f * chop) + 0.03f * whine[i];
    }
    removeMean(out);
    normalise(out, kPeakDbfs);
    return out;
}

// What every knock shares: a low thud that falls in pitch, a band of crunch, then settling debris.
struct Impact {
    float seconds;
    float thudFromHz, thudToHz, thudDecay;
    float crunchHz, crunchQ, crunchDecay, crunchGain;
    int debris;
    float debrisUntil, debrisLoHz, debrisHiHz;
};

Signal impact(const Impact& p, Rng& rng) {
    Signal out(samplesFor(p.seconds));
    Signal thud = tone(0.4f, glide(p.thudFromHz, p.thudToHz, 0.1f), {{1, 1}, {2, 0.3f, 0.04f}});
    shape(thud, decayEnvelope(0.002f, p.thudDecay));
    mixInto(out, thud, 0.0f, 1.0f);

    Signal crunch = noise(0.3f, rng);
    filter(crunch, Kind::BandPass, p.crunchHz, p.crunchQ);
    shape(crunch, decayEnvelope(0.001f, p.crunchDecay));
    mixInto(out, crunch, 0.0f, p.crunchGain);
    scatterDebris(out, rng, p.debris, 0.035f, p.debrisUntil, p.debrisLoHz, p.debrisHiHz);
    return out;
}

// Two small planes bumping: a knock, the hollow bonk of the shells, a short crunch and rattles.
Signal crash() {
    Rng rng(0xC4A5);
    Signal out = impact({0.6f, 150.0f, 48.0f, 0.08f, 1400.0f, 0.8f, 0.045f, 1.8f, 6, 0.32f, 1800.0f, 3600.0f}, rng);
    Signal bonk = tone(0.3f, glide(420.0f, 360.0f, 0.1f), {{1, 1, 0.07f}, {2.32f, 0.5f, 0.04f}, {3.9f, 0.25f, 0.025f}});
    shape(bonk, decayEnvelope(0.001f, 1.0f));
    mixInto(out, bonk, 0.003f, 0.55f);
    saturate(out, 2.0f);
    finishOneShot(out, 5000.0f, 0.05f);
    return out;
}

// Tyre squeal: a wavering tone that droops in pitch over a band of friction hiss.
Signal skid() {
    const float len = 0.8f;
    Rng rng(0x5C1D);
    Signal jitter = slowNoise(len, 18.0f, rng);
    Curve pitch = [jitter, len](float t) {
        size_t i = std::min(samplesFor(t), jitter.size() - 1);
        float droop = 1150.0f * std::pow(960.0f / 1150.0f, t / len);
        return droop * (1.0f + 0.012f * std::sin(kTwoPi * 11.0f * t)) * (1.0f + 0.01f * jitter[i]);
    };
    Signal out = tone(len, pitch, {{1, 1}, {2, 0.3f}, {3, 0.12f}, {4, 0.05f}}, &rng);
    Signal rough = slowNoise(len, 30.0f, rng);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= 0.8f + 0.2f * rough[i];

    Signal hiss = noise(len, rng);
    filter(hiss, Kind::BandPass, 2600.0f, 1.2f);
    mixInto(out, hiss, 0.0f, 0.6f);
    shape(out, holdEnvelope(0.04f, 0.5f, 0.25f));
    finishOneShot(out, 6000.0f, 0.03f);
    return out;
}

// A soft, short button tick.
Signal click() {
    Rng rng(0xC11C);
    Signal out = tone(0.07f, constant(1750.0f), {{1, 1, 0.012f}, {2.01f, 0.25f, 0.006f}});
    Signal body = tone(0.07f, constant(880.0f), {{1, 0.5f, 0.02f}});
    mixInto(out, body, 0.0f);
    mixInto(out, burst(0.01f, rng, 4000.0f, 1.0f, 0.0015f), 0.0f, 1.5f);
    finishOneShot(out, 8000.0f, 0.015f, 0.0005f);
    return out;
}

// A plane passing and leaving: noise whose band rises to the pass and falls away, with a faint
// engine tone that drops in pitch like a passing car.
Signal planeExit() {
    const float len = 1.0f;
    const float pass = 0.45f;
    Rng rng(0xE417);
    Curve centre = [pass](float t) {
        return t < pass ? glide(400.0f, 2200.0f, pass)(t) : glide(2200.0f, 600.0f, 1.0f - pass)(t - pass);
    };
    Curve swell = [pass](float t) {
        return t < pass ? std::pow(smoothStep(0.0f, pass, t), 1.5f) : std::pow(1.0f - smoothStep(pass, 1.0f, t), 1.3f);
    };
    Signal out = noise(len, rng);
    sweepFilter(out, Kind::BandPass, centre, 1.5f);
    Signal upper = noise(len, rng);
    sweepFilter(upper, Kind::BandPass, [centre](float t) { return 1.5f * centre(t); }, 2.0f);
    mixInto(out, upper, 0.0f, 0.5f);

    Signal engine = tone(len, [pass](float t) { return t < pass ? 300.0f : glide(300.0f, 210.0f, 0.4f)(t - pass); },
                         {{1, 1}, {2, 0.5f}, {3, 0.33f}, {4, 0.25f}, {5, 0.2f}, {6, 0.16f}}, &rng);
    mixInto(out, engine, 0.0f, 0.06f);
    shape(out, swell);
    finishOneShot(out, 7000.0f, 0.05f);
    return out;
}

// One toot of a toy horn: two notes a major third apart that bend up into pitch.
Signal honk(float seconds) {
    auto bent = [](float hz) { return [hz](float t) { return hz * (1.0f - 0.06f * std::exp(-t / 0.015f)); }; };
    Signal out = tone(seconds, bent(392.0f), softSquare(15));
    mixInto(out, tone(seconds, bent(493.88f), softSquare(15)), 0.0f);
    filter(out, Kind::LowPass, 2200.0f, 0.9f);
    shape(out, holdEnvelope(0.008f, seconds - 0.04f, 0.03f));
    return out;
}

// The cartoon "hey!" of a bumped piece: a quick double honk.
Signal reaction() {
    Signal out(samplesFor(0.45f));
    mixInto(out, honk(0.13f), 0.0f);
    mixInto(out, honk(0.2f), 0.18f);
    finishOneShot(out, 5000.0f, 0.02f);
    return out;
}

Signal bell(float hz, float seconds) {
    Signal s = tone(seconds, constant(hz), {{1, 1, 0.45f}, {2, 0.35f, 0.2f}, {3, 0.12f, 0.1f}, {4.2f, 0.06f, 0.05f}});
    shape(s, decayEnvelope(0.005f, 100.0f));
    return s;
}

// Arrival chime: two rising bell notes.
Signal finish() {
    Signal out(samplesFor(0.95f));
    mixInto(out, bell(kG5, 0.95f), 0.0f, 0.8f);
    mixInto(out, bell(kC6, 0.82f), 0.13f, 1.0f);
    finishOneShot(out, 8000.0f, 0.08f);
    return out;
}

// A round, slightly reedy note with an optional vibrato that fades in.
Signal note(float hz, float seconds, float attack, float release, float vibrato = 0.0f) {
    Curve pitch = [hz, vibrato](float t) {
        return hz * (1.0f + vibrato * smoothStep(0.1f, 0.4f, t) * std::sin(kTwoPi * 5.5f * t));
    };
    Signal s = tone(seconds, pitch, {{1, 1}, {2, 0.35f}, {3, 0.2f}, {4, 0.08f}, {5, 0.05f}});
    shape(s, holdEnvelope(attack, seconds - attack - release, release));
    return s;
}

// Level complete: a quick rising arpeggio into a held major chord with a little sparkle on top.
Signal win() {
    const float len = 1.6f;
    const float chordAt = 0.34f;
    Signal out(samplesFor(len));
    const float arpeggio[] = {kC5, kE5, kG5};
    for (int k = 0; k < 3; ++k) mixInto(out, note(arpeggio[k], 0.16f, 0.006f, 0.06f), 0.11f * k, 0.6f);

    const float chordLen = len - chordAt;
    for (float hz : {kC5, kE5, kG5, kC6}) mixInto(out, note(hz, chordLen, 0.01f, 0.7f, 0.004f), chordAt, 0.35f);
    Signal bass = tone(chordLen, constant(kC3), {{1, 1}, {2, 0.3f}});
    shape(bass, holdEnvelope(0.01f, chordLen - 0.71f, 0.7f));
    mixInto(out, bass, chordAt, 0.4f);
    shape(out, [chordAt](float t) { return t < chordAt ? 1.0f : std::exp(-(t - chordAt) / 1.2f); });

    const float sparkle[] = {kG6, kC7, kE7};
    for (int k = 0; k < 3; ++k) {
        Signal s = tone(0.4f, constant(sparkle[k]), {{1, 1, 0.15f}});
        shape(s, decayEnvelope(0.002f, 100.0f));
        mixInto(out, s, chordAt + 0.02f + 0.12f * k, 0.15f);
    }
    finishOneShot(out, 7500.0f, 0.1f);
    return out;
}

// The win fanfare: three quick brassy pick-up notes into a held major chord that swells and fades.
Signal fanfare() {
    const float len = 1.3f;
    const float chordAt = 0.42f;
    Signal out(samplesFor(len));
    auto brass = [](float hz, float seconds, float attack, float release) {
        Curve pitch = [hz](float t) { return hz * (1.0f + 0.004f * smoothStep(0.15f, 0.5f, t) * std::sin(kTwoPi * 5.0f * t)); };
        Signal s = tone(seconds, pitch, {{1, 1}, {2, 0.75f}, {3, 0.55f}, {4, 0.38f}, {5, 0.24f}, {6, 0.14f}, {7, 0.08f}});
        shape(s, holdEnvelope(attack, seconds - attack - release, release));
        return s;
    };
    const float pickUp = kG5 / 2; // G4
    for (int k = 0; k < 3; ++k) mixInto(out, brass(pickUp, 0.11f, 0.012f, 0.04f), 0.14f * float(k), 0.5f);
    const float chordLen = len - chordAt;
    for (float hz : {kC5, kE5, kG5}) mixInto(out, brass(hz, chordLen, 0.03f, 0.5f), chordAt, 0.32f);
    Signal bass = tone(chordLen, constant(kC3), {{1, 1}, {2, 0.5f}, {3, 0.2f}});
    shape(bass, holdEnvelope(0.02f, chordLen - 0.52f, 0.5f));
    mixInto(out, bass, chordAt, 0.45f);
    finishOneShot(out, 6000.0f, 0.1f);
    return out;
}

// The hammer landing on a piece: a heavy knock, a metallic ring, and the piece breaking up.
Signal hammerSmash() {
    Rng rng(0x4A33);
    Signal out = impact({0.7f, 120.0f, 42.0f, 0.1f, 1800.0f, 0.7f, 0.06f, 2.0f, 8, 0.45f, 2000.0f, 5000.0f}, rng);
    Signal ring =
        tone(0.7f, constant(620.0f), {{1, 1, 0.22f}, {1.69f, 0.6f, 0.16f}, {2.76f, 0.4f, 0.09f}, {4.0f, 0.25f, 0.05f}}, &rng);
    shape(ring, decayEnvelope(0.001f, 100.0f));
    mixInto(out, ring, 0.0f, 0.3f);
    saturate(out, 2.0f);
    finishOneShot(out, 5500.0f, 0.15f);
    return out;
}

// A hurdle folding down: a falling motor whirr ending in a soft thunk.
Signal hurdleDown() {
    Rng rng(0x4D0E);
    Signal out(samplesFor(0.6f));
    const std::vector<Partial> triangle = {{1, 1}, {3, 1.0f / 9}, {5, 1.0f / 25}, {7, 1.0f / 49}};
    Signal whirr = tone(0.42f, glide(520.0f, 190.0f, 0.4f), triangle);
    shape(whirr, [](float t) { return (0.75f + 0.25f * std::sin(kTwoPi * 28.0f * t)) * attackHoldRelease(t, 0.015f, 0.33f, 0.07f); });
    mixInto(out, whirr, 0.0f, 0.7f);

    const float landing = 0.4f;
    Signal thunk = tone(0.2f, glide(95.0f, 50.0f, 0.06f), {{1, 1}, {2, 0.2f}});
    shape(thunk, decayEnvelope(0.001f, 0.045f));
    mixInto(out, thunk, landing, 1.0f);
    Signal knock = burst(0.05f, rng, 700.0f, 1.0f, 0.012f);
    filter(knock, Kind::LowPass, 2500.0f);
    mixInto(out, knock, landing, 0.9f);

    finishOneShot(out, 5000.0f, 0.04f);
    return out;
}

// Coin pick-up: the classic two-step up a fourth, soft-edged.
Signal coin() {
    const std::vector<Partial> voice = {{1, 1}, {3, 0.2f}, {5, 0.06f}};
    Signal out(samplesFor(0.5f));
    Signal first = tone(0.08f, constant(kB5), voice);
    shape(first, holdEnvelope(0.002f, 0.06f, 0.015f));
    mixInto(out, first, 0.0f, 0.8f);

    const float step = 0.075f;
    Signal second = tone(0.5f - step, constant(kE6), voice);
    shape(second, decayEnvelope(0.004f, 0.13f));
    mixInto(out, second, step, 1.0f);
    Signal shimmer = tone(0.3f, constant(2.0f * kE6), {{1, 1, 0.05f}});
    mixInto(out, shimmer, step, 0.15f);

    finishOneShot(out, 6500.0f, 0.04f);
    return out;
}

// A helicopter coming in and hovering: low noise chopped by the main rotor (about 11 blade passes a
// second), a thump on each pass and a faint turbine whine, swelling in and easing out.
Signal helicopter() {
    const float len = 2.4f;
    const float chopHz = 11.0f;
    Rng rng(0x4E11C0);
    Signal out = noise(len, rng);
    filter(out, Kind::LowPass, 900.0f);
    filter(out, Kind::HighPass, 70.0f);
    Curve chop = [chopHz](float t) {
        const float phase = std::fmod(t * chopHz, 1.0f);
        return 0.25f + 0.75f * std::exp(-phase / 0.12f);
    };
    shape(out, chop);
    Signal thump = tone(len, constant(chopHz * 6.0f), {{1, 1}, {2, 0.4f}}, &rng);
    shape(thump, chop);
    mixInto(out, thump, 0.0f, 0.35f);
    Signal whine = tone(len, glide(1900.0f, 2100.0f, len), {{1, 1}, {2, 0.25f}}, &rng);
    mixInto(out, whine, 0.0f, 0.015f);
    shape(out, [len](float t) { return smoothStep(0.0f, 0.5f, t) * (1.0f - smoothStep(len - 0.7f, len, t)); });
    finishOneShot(out, 5000.0f, 0.05f);
    return out;
}

// Adds `add` into a loop at `atSeconds`, wrapping what rings past the end onto its start, so the loop
// joins itself with the tails of its last notes.
void mixWrapped(Signal& loop, const Signal& add, float atSeconds, float gain) {
    const size_t start = samplesFor(atSeconds);
    for (size_t i = 0; i < add.size(); ++i) loop[(start + i) % loop.size()] += add[i] * gain;
}

Signal pluck(float hz, float seconds) {
    Signal s = tone(seconds, constant(hz), {{1, 1, 0.35f}, {2, 0.3f, 0.15f}, {3, 0.08f, 0.08f}});
    shape(s, decayEnvelope(0.004f, 100.0f));
    return s;
}

// The menu's music: a calm four-bar loop at 120 beats a minute (C, A minor, F, G), a soft pad, a
// round bass on the first and third beats and a pentatonic pluck tune. Eight seconds, seamless.
Signal musicLoop() {
    const float beat = 0.5f;
    const float len = 16 * beat;
    Signal out(samplesFor(len));
    // Per bar: the chord's notes (Hz) and its bass.
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f}, {220.00f, 261.63f, 329.63f},
                                {174.61f, 220.00f, 261.63f}, {196.00f, 246.94f, 293.66f}};
    const float bass[4] = {65.41f, 55.00f, 43.65f, 49.00f};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = float(bar) * 4 * beat;
        for (float hz : chords[bar]) {
            Signal pad = tone(4 * beat + 0.4f, constant(hz), {{1, 1}, {2, 0.12f}, {3, 0.04f}});
            shape(pad, holdEnvelope(0.35f, 4 * beat - 0.35f, 0.4f));
            mixWrapped(out, pad, at, 0.16f);
        }
        for (int b : {0, 2}) {
            Signal low = tone(2 * beat, constant(bass[bar]), {{1, 1}, {2, 0.5f}, {3, 0.15f}});
            shape(low, holdEnvelope(0.01f, 0.5f, 0.45f));
            mixWrapped(out, low, at + float(b) * beat, 0.5f);
        }
    }
    // The tune in eighth notes, 0 for a rest: C major pentatonic around the chords.
    const float tune[32] = {kC5, 0, kE5, kG5, 0, kE5, 0, 0, kC5, 0, kE5, 0, 587.33f, kC5, 0, 0,
                            440.00f, 0, kC5, 0, kE5, 0, kC5, 0, 587.33f, 0, kG5, 0, 587.33f, 0, 0, 0};
    for (int k = 0; k < 32; ++k)
        if (tune[k] > 0) mixWrapped(out, pluck(tune[k], 0.9f), float(k) * beat * 0.5f, 0.3f);
    filterLoop(out, Kind::LowPass, 4000.0f);
    filterLoop(out, Kind::HighPass, 40.0f);
    normalise(out, kPeakDbfs);
    return out;
}

} // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"engine_loop", engineLoop}, {"crash", crash},   {"skid", skid},
        {"click", click},            {"plane_exit", planeExit}, {"reaction", reaction},
        {"finish", finish},          {"win", win},       {"fanfare", fanfare},       {"hammer_smash", hammerSmash},
        {"hurdle_down", hurdleDown}, {"coin", coin},     {"music_loop", musicLoop},
        {"helicopter", helicopter},
    };
    return list;
}

} // namespace soundmaker
