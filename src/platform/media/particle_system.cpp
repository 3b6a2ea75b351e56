#include "platform/media/particle_system.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {
namespace {

// One long frame may cover many short cycles; beyond this they are dropped.
constexpr int kMaxCyclesPerFrame = 64;

// Sine and cosine of one angle drawn from 0 to 2 pi together, within one unit in the last place of
// std::sin and std::cos (tried on every angle a draw can give) and at a fraction of their cost: a
// burst turns every particle by one. The angle is split into the nearest of 256 steps round the
// circle, whose sine and cosine are kept, and a small rest, whose short series is exact far below a
// float's last bit; the two combine by the angle-sum rule.
constexpr int kTurnSteps = 256;
constexpr double kTurnStep = 6.283185307179586476925 / kTurnSteps;
struct TurnTable {
    double sine[kTurnSteps + 1], cosine[kTurnSteps + 1];
};
const TurnTable& turnTable() {
    static const TurnTable table = [] {
        TurnTable t{};
        for (int i = 0; i <= kTurnSteps; ++i) {
            t.sine[i] = std::sin(i * kTurnStep);
            t.cosine[i] = std::cos(i * kTurnStep);
        }
        return t;
    }();
    return table;
}
struct SinCos {
    float sine, cosine;
};
inline SinCos sinCos(const TurnTable& t, float radians) {
    const double x = radians;
    const int i = std::clamp(int(x * (1 / kTurnStep) + 0.5), 0, kTurnSteps);
    const double rest = x - i * kTurnStep, rest2 = rest * rest;
    const double s = rest - rest * rest2 * (1.0 / 6 - rest2 * (1.0 / 120));
    const double c = 1 - rest2 * (0.5 - rest2 * (1.0 / 24));
    return {float(t.sine[i] * c + t.cosine[i] * s), float(t.cosine[i] * c - t.sine[i] * s)};
}

} // namespace

void ParticleSystem::visit(FieldVisitor& v) {
    v.field("duration", duration);
    v.field("looping", looping);
    v.field("playOnAwake", playOnAwake);
    v.field("emissionRate", emissionRate);
    size_t n = v.beginList("bursts", bursts.size());
    if (n != bursts.size()) bursts.resize(n);
    for (ParticleBurst& b : bursts) {
        v.beginRecord();
        v.field("time", b.time);
        v.field("count", b.count);
        v.endRecord();
    }
    v.endList();
    v.field("maxParticles", maxParticles);
    v.field("startLifetime", startLifetime);
    v.field("startSpeed", startSpeed);
    v.field("speedVariation", speedVariation);
    v.field("direction", direction);
    v.field("spreadAngle", spreadAngle);
    v.field("shapeRadius", shapeRadius);
    v.field("gravity", gravity);
    v.field("startSize", startSize);
    v.field("endSizeFactor", endSizeFactor);
    v.field("startColor", startColor);
    v.field("endColor", endColor);
    v.field("palette", palette);
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    state_.emitting = false;
    state_.particles.clear();
}

template <class F>
void ParticleSystem::forEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // This one first, hidden ones left out; walked without a list, since pieces play and stop their
    // effects on every contact.
    object().forEachComponentInChildren<ParticleSystem>(f);
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.playSelf(); });
}

// With StopEmitting the live particles fly on: update() keeps ageing them and pauses itself once
// the store is empty.
void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    forEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.state_.emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s.state_.particles.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& s) { s.state_.particles.clear(); });
}

void ParticleSystem::seed() {
    state_.random.reseed(engine().random().nextU64());
    state_.seeded = true;
}

void ParticleSystem::playSelf() {
    if (!isActiveAndEnabled()) return; // a hidden effect shows nothing, now or later
    seed();
    state_.emitting = true;
    state_.time = 0;
    resumeUpdates();
    // A fraction left from the last run would bring the first steady particle early.
    state_.rateCarry = 0;
}

void ParticleSystem::emit(int count) {
    if (count <= 0 || !isActiveAndEnabled()) return;
    if (!state_.seeded) seed();
    spawn(emitter(), count);
}

ParticleSystem::Emitter ParticleSystem::emitter() {
    const Quat rotation = transform().rotation();
    // Compared bit for bit: equal inputs make an equal cone.
    State& s = state_;
    if (!s.coneKnown || std::memcmp(&s.coneRotation, &rotation, sizeof rotation) != 0 ||
        std::memcmp(&s.coneDirection, &direction, sizeof direction) != 0 ||
        std::memcmp(&s.coneSpread, &spreadAngle, sizeof spreadAngle) != 0) {
        Vec3 axis = (rotation * direction).normalized();
        if (axis.lengthSquared() == 0) axis = rotation * Vec3::up();
        const Quat toCone = Quat::fromTo(Vec3::up(), axis);
        s.cone = {toCone * Vec3::right(), toCone * Vec3::up(), toCone * Vec3::forward(),
                  std::cos(clampf(spreadAngle, 0, 180) * kDegToRad)};
        s.coneRotation = rotation;
        s.coneDirection = direction;
        s.coneSpread = spreadAngle;
        s.coneKnown = true;
    }
    return {transform().position(), s.cone};
}

void ParticleSystem::spawn(const Emitter& at, int count) {
    resumeUpdates();
    const size_t cap = size_t(std::max(0, maxParticles));
    // Room at once for what it holds while it keeps emitting (all it may hold, for a small effect), so a
    // steady effect never grows its list.
    if (state_.particles.capacity() == 0 && count > 0) {
        float steady = std::max(0.0f, emissionRate) * std::max(startLifetime, 0.0f) + float(count);
        for (const ParticleBurst& b : bursts) steady += float(std::max(0, b.count));
        state_.particles.reserve(cap <= 128 ? cap : std::min(cap, size_t(std::min(2 * steady, 4096.0f)) + 1));
    }
    Random& r = state_.random;
    const TurnTable& turns = turnTable();
    for (int i = 0; i < count && state_.particles.size() < cap; ++i) {
        // Uniform over the cone's cap of the unit sphere.
        float cosT = lerp(1.0f, at.cone.cosSpread, r.value());
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = r.range(0, 2 * kPi);
        const Cone& cone = at.cone;
        const SinCos turn = sinCos(turns, phi);
        Vec3 dir = cone.x * (sinT * turn.cosine) + cone.y * cosT + cone.z * (sinT * turn.sine);
        float speed = startSpeed * (1 + r.range(-speedVariation, speedVariation));
        Vec3 offset;
        if (shapeRadius > 0) {
            float z = r.range(-1, 1), a = r.range(0, 2 * kPi), ring = std::sqrt(std::max(0.0f, 1 - z * z));
            const SinCos around = sinCos(turns, a);
            offset = Vec3{ring * around.cosine, z, ring * around.sine} * (shapeRadius * std::cbrt(r.value()));
        }
        Particle p;
        p.position = at.origin + offset;
        p.velocity = dir * speed;
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = startSize;
        p.base = palette.empty() ? startColor : palette[size_t(r.rangeInt(0, int(palette.size())))];
        p.color = p.base;
        state_.particles.push(p);
    }
}

void ParticleSystem::age(float dt) {
    state_.particles.age(dt, {gravity, startSize, endSizeFactor, startColor, endColor, !palette.empty()});
}

void ParticleSystem::update() {
    if (!state_.emitting && state_.particles.empty()) {
        pauseUpdates(); // idle: nothing to age or emit until it plays or emits again
        return;
    }
    const float dt = engine().time().deltaTime();
    // Before emitting, so particles born in this frame are not aged by it.
    age(dt);
    if (!state_.emitting || dt <= 0) return;
    // Where it emits from is worked out only on a frame that emits (a trail emits on two frames in three).
    std::optional<Emitter> at;
    auto emitNow = [&](int count) {
        if (count <= 0) return;
        if (!at) at = emitter();
        spawn(*at, count);
    };
    // With a length of 0 a pass would use up no time and remaining would never shrink.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // One pass per cycle touched. At time 0.9 of a looping 1 s cycle, a frame of 0.3 s covers 0.9
    // to 1, then 0 to 0.2.
    for (int cycles = 0; remaining > 0;) {
        const float from = std::min(state_.time, cycle);
        const float room = cycle - from;
        const bool endsCycle = remaining >= room;
        const float to = endsCycle ? cycle : from + remaining;
        // Half-open, so a burst on the border of two frames fires once; one timed at the cycle's
        // end or later does not fire.
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < to) emitNow(b.count);
        // At 10 a second, frames of 0.04 s bring the carry to 0.4, 0.8 and 1.2: the third emits
        // one and keeps 0.2.
        state_.rateCarry += std::max(0.0f, emissionRate) * (endsCycle ? room : remaining);
        const int due = int(state_.rateCarry);
        state_.rateCarry -= float(due);
        emitNow(due);
        state_.time = to;
        remaining = endsCycle ? remaining - room : 0;
        if (!endsCycle) break;
        if (!looping) {
            state_.emitting = false;
            break;
        }
        state_.time = 0;
        if (++cycles >= kMaxCyclesPerFrame) break;
    }
}

} // namespace engine
