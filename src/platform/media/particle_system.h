// A particle emitter at its object's world position: a cycle of `duration` seconds that emits at a
// steady rate and in timed bursts, looping or once. Particles live in world space (moving the object
// moves only where new ones appear), fly from a cone around `direction`, fall with gravity, and change
// size and colour over their life. Each play draws one seed from the engine's random source, so the
// particles never shift the random numbers the game itself draws.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/media/particle_store.h"

#include <vector>

namespace engine {

struct ParticleBurst {
    float time = 0; // seconds into the cycle, below `duration`
    int count = 0;
};

class ParticleSystem : public Component {
    HX_COMPONENT(ParticleSystem)
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    float duration = 1; // seconds of one cycle
    bool looping = true;
    bool playOnAwake = false; // plays (itself only) whenever it is enabled on a shown object
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;

    float startLifetime = 1;
    float startSpeed = 5;
    float speedVariation = 0;    // 0..1: speeds spread over startSpeed * (1 -/+ variation)
    Vec3 direction = Vec3::up(); // in the object's space
    float spreadAngle = 25;      // half-angle of the emission cone, degrees (180: every way)
    float shapeRadius = 0;       // particles start anywhere inside this sphere
    float gravity = 0;           // downward acceleration, units per second squared
    float startSize = 0.2f;
    float endSizeFactor = 1; // size at the end of life, as a multiple of startSize
    Color startColor = Color::white();
    Color endColor = Color::white();
    // When not empty, each particle starts in one of these colours, picked at random, and changes
    // only its opacity over its life, to endColor's (confetti of many colours).
    std::vector<Color> palette;

    void visit(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override; // a hidden effect stops and has nothing left to show
    void update() override;

    // Starts a cycle from its beginning (also when playing: every call gets its bursts); the live
    // particles stay. With children, every particle system below this object plays too.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void clear(bool withChildren = true);
    // Emits at once, outside the cycle.
    void emit(int count);

    bool isEmitting() const { return state_.emitting; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return state_.emitting || !state_.particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return state_.time; }
    size_t particleCount() const { return state_.particles.size(); }
    const ParticleStore& particles() const { return state_.particles; }

private:
    // The cone's own axes in the world: +Y is its axis. Kept as three vectors, so that turning a
    // particle's direction onto the cone is a few products.
    struct Cone {
        Vec3 x, y, z;
        float cosSpread = 1;
    };
    struct Emitter {
        Vec3 origin;
        Cone cone;
    };
    template <class F>
    void forEachSystem(bool withChildren, F&& f);
    void playSelf();
    void seed();
    Emitter emitter();
    void spawn(const Emitter& at, int count);
    void age(float dt);

    // A copy (of a template) starts idle: the particles in flight belong to the original.
    struct State {
        bool emitting = false;
        float time = 0;
        float rateCarry = 0; // fraction of a particle owed by the steady rate
        bool seeded = false;
        Random random;
        ParticleStore particles;
        // The last cone and what it was made from: a piece driving straight keeps its rotation.
        bool coneKnown = false;
        Quat coneRotation;
        Vec3 coneDirection;
        float coneSpread = 0;
        Cone cone;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this; }
    };
    State state_;
};

} // namespace engine
