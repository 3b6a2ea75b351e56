// Particle systems: children, bursts and rate, lifetimes, placement, stopping and the random stream.
#include "platform/core/engine.h"
#include "platform/media/particle_system.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Particles : ::testing::Test {
    Engine engine;
    World& world = engine.world();

    // A single burst of `count` that lives `lifetime` seconds and moves nowhere.
    ParticleSystem& burst(Object& o, int count, float lifetime = 0.5f) {
        auto& ps = o.addComponent<ParticleSystem>();
        ps.looping = false;
        ps.duration = 0.2f;
        ps.emissionRate = 0;
        // An entry is a time within the cycle and a count, so the whole burst comes at the start.
        // With the rate at 0 nothing is added later, which keeps the expected counts exact.
        ps.bursts = {{0.0f, count}};
        ps.startLifetime = lifetime;
        ps.startSpeed = 0;
        return ps;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

} // namespace

TEST_F(Particles, PlayWithChildrenPlaysTheSystemsBelowButNotHiddenOnes) {
    Object& root = world.createObject("win");
    Object& child = world.createObject("sparks", &root.transform());
    Object& grandchild = world.createObject("glow", &child.transform());
    Object& hidden = world.createObject("hidden", &root.transform());
    ParticleSystem& a = burst(root, 1);
    ParticleSystem& b = burst(child, 1);
    ParticleSystem& c = burst(grandchild, 1);
    ParticleSystem& h = burst(hidden, 1);
    // Hidden after its system was set up, so play() on the root has a system here to pass over.
    hidden.setActive(false);

    // With false the call stays with this one system. The default used below goes down the tree to
    // any depth, as the grandchild shows.
    a.play(false);
    EXPECT_TRUE(a.isEmitting());
    EXPECT_FALSE(b.isEmitting());
    a.play();
    EXPECT_TRUE(b.isEmitting());
    EXPECT_TRUE(c.isEmitting());
    EXPECT_FALSE(h.isEmitting());
    a.stop();
    EXPECT_FALSE(c.isEmitting());
}

TEST_F(Particles, ABurstEmitsItsCountUpToTheCapAndTheParticlesDieAfterTheirLifetime) {
    struct Case {
        int count, cap;
        size_t expected;
    };
    // The second case asks for 12 with room for 5; the surplus is dropped, not held back for
    // later.
    for (Case k : {Case{12, 1000, 12}, Case{12, 5, 5}}) {
        Object& o = world.createObject("burst");
        ParticleSystem& ps = burst(o, k.count);
        ps.maxParticles = k.cap;
        ps.play();
        // Particles made in a frame are not aged in it. After this frame they are 0 s old, and the
        // next four bring them to 0.4 s of their 0.5 s.
        frames(1);
        EXPECT_EQ(ps.particleCount(), k.expected);
        frames(4); // 0.4 s old
        EXPECT_EQ(ps.particleCount(), k.expected);
        EXPECT_FALSE(ps.isEmitting()) << "a single cycle of 0.2 s is over";
        EXPECT_TRUE(ps.isPlaying()) << "while its particles live";
        frames(2); // 0.6 s old
        EXPECT_EQ(ps.particleCount(), 0u);
        EXPECT_FALSE(ps.isPlaying());
        world.destroy(o);
    }
}

TEST_F(Particles, RateAndLoopingBurstsEmitOverTime) {
    Object& o = world.createObject("trail");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.duration = 0.5f;
    ps.looping = true;
    ps.emissionRate = 10;
    ps.bursts = {{0.25f, 3}};
    // Far longer than the test runs, so no particle dies and the count equals the number emitted.
    ps.startLifetime = 10;
    ps.play();
    // The bursts fall at 0.25 s and 0.75 s, a quarter of a second into each cycle of 0.5 s: 10 + 2
    // * 3 = 16.
    frames(10, 0.1f); // 1 s: 10 from the rate, 3 from each of two cycles
    EXPECT_EQ(ps.particleCount(), 16u);
    EXPECT_TRUE(ps.isEmitting());
    ps.play(); // a play while playing restarts the cycle, so every hit gets its burst
    EXPECT_EQ(ps.time(), 0.0f);
    // Restarting the clock leaves the particles in flight alone.
    EXPECT_EQ(ps.particleCount(), 16u);
    // Steps too small to move the cycle's clock, and one frame spanning many cycles, both end.
    engine.frame(0.25f);
    // Added to a float of 0.25, a step this small is lost in rounding, so a loop that waits for
    // the clock to move on would not finish.
    engine.frame(1e-9f);
    ps.duration = 0.001f;
    // This frame spans 300 cycles of 0.001 s.
    engine.frame(0.3f);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(Particles, EmittedFromTheObjectsWorldPlacementAlongItsConeAndPulledByGravity) {
    Object& parent = world.createObject("piece");
    parent.transform().setPosition({10, 0, 0});
    Object& o = world.createObject("burst", &parent.transform());
    // Under the parent at x 10 this puts the emitter at (10, 1, 0) in the world.
    o.transform().setLocalPosition({0, 1, 0});
    o.transform().setLocalEulerAngles({90, 0, 0}); // the cone turns with the object
    ParticleSystem& ps = burst(o, 4, 5.0f);
    ps.startSpeed = 2;
    ps.spreadAngle = 0;
    ps.gravity = 10;
    ps.play();
    frames(1);
    // The cone's axis is the object's up, which the turn of 90 about x lays along +z, so the
    // velocity is (0, 0, 2).
    const Vec3 along = o.transform().up() * 2;
    for (const Particle& p : ps.particles()) {
        // Still at the emitter and not yet pulled down, since the frame that makes a particle does
        // not move it.
        EXPECT_TRUE(nearlyEqual(p.position, {10, 1, 0}));
        EXPECT_TRUE(nearlyEqual(p.velocity, along));
    }
    // Moving the object moves where new particles start; those in flight stay in the world.
    parent.transform().setPosition({-5, 0, 0});
    ps.play();
    frames(1);
    ASSERT_EQ(ps.particleCount(), 8u);
    // Gravity goes into the velocity before the move: 10 * 0.1 takes 1 off y, then (0, -1, 2) *
    // 0.1 brings the particle to (10, 0.9, 0.2). Older particles stand before newer ones, so index
    // 0 is from the first burst and 7 from the second.
    EXPECT_TRUE(nearlyEqual(ps.particles()[0].position, Vec3{10, 1, 0} + (along + Vec3{0, -1, 0}) * 0.1f));
    EXPECT_TRUE(nearlyEqual(ps.particles()[7].position, {-5, 1, 0}));
}

TEST_F(Particles, ConeSpreadSizeAndColourOverLife) {
    Object& o = world.createObject("spark");
    ParticleSystem& ps = burst(o, 50, 1.0f);
    ps.startSpeed = 3;
    ps.spreadAngle = 30;
    ps.startSize = 1;
    ps.endSizeFactor = 0;
    ps.startColor = Color(1, 0, 0, 1);
    ps.endColor = Color(1, 1, 0, 0);
    ps.play();
    frames(1);
    for (const Particle& p : ps.particles()) {
        // The object is not turned, so the cone's axis is world y, and the y of the unit direction
        // is the cosine of the angle. The clamp keeps a value rounded to just above 1 from turning
        // acos into NaN.
        float angle = std::acos(clampf(p.velocity.normalized().y, -1, 1)) * kRadToDeg;
        EXPECT_LE(angle, 30.01f);
        EXPECT_NEAR(p.velocity.length(), 3.0f, 1e-4f);
    }
    frames(5);
    const Particle& p = ps.particles().front();
    // At 0.5 s of a 1 s life the particle is half way: size goes from 1 to 0, green from 0 to 1
    // and alpha from 1 to 0, so all three read 0.5.
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST_F(Particles, StopLetsLiveParticlesFinishOrClearsThem) {
    Object& o = world.createObject("trail");
    ParticleSystem& ps = burst(o, 6, 5.0f);
    ps.play();
    frames(1);
    ps.stop();
    // The cycle of 0.2 s is just half over, so it is the call that ends the emission.
    EXPECT_FALSE(ps.isEmitting());
    frames(1);
    EXPECT_EQ(ps.particleCount(), 6u);
    ps.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    // Cleared by the call itself, without waiting for a frame.
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.play();
    frames(1);
    o.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0u) << "a hidden effect keeps nothing to show";
}

TEST_F(Particles, SameSeedSameParticlesAndTheGamesRandomNumbersDoNotDependOnThem) {
    auto run = [](uint64_t seed, float rate) {
        Engine e(Engine::Options{seed});
        Object& o = e.world().createObject("fx");
        auto& ps = o.addComponent<ParticleSystem>();
        ps.emissionRate = rate;
        ps.spreadAngle = 180;
        ps.speedVariation = 0.5f;
        ps.shapeRadius = 0.5f;
        ps.gravity = 3;
        ps.play();
        for (int i = 0; i < 20; ++i)
            e.frame(1.0f / 30.0f);
        std::vector<Vec3> positions;
        for (const Particle& p : ps.particles())
            positions.push_back(p.position);
        // The engine's next number shows where its stream stands: one more or one fewer draw
        // during the run would shift it.
        return std::make_pair(positions, e.random().nextU64());
    };
    auto [first, nextA] = run(7, 50);
    auto [second, nextB] = run(7, 50);
    auto [other, nextC] = run(8, 50);
    auto [sparse, nextD] = run(7, 2);
    // Two empty lists would compare equal as well and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Over 20 / 30 s the rates of 50 and 2 emit some 33 particles against about one, yet both runs
    // leave the engine's stream at the same place.
    EXPECT_EQ(nextA, nextD) << "one draw per play, whatever the amount of particles";
    (void)nextB;
    (void)nextC;
    (void)sparse;
}

// The store ages particles four at a time and drops the dead off its front; it must give, particle for
// particle and bit for bit, what aging them one by one in a plain list gives, whatever the mix of
// lifetimes and ages (the dead then lie anywhere), the list's length, and its growing and sliding as
// it fills.
TEST(ParticleStore, AgesExactlyAsOneParticleAtATimeWithAnyMixOfLifetimes) {
    auto ageOne = [](std::vector<Particle>& list, float dt, const ParticleLook& look) {
        std::vector<Particle> kept;
        for (Particle p : list) {
            p.age += dt;
            // Tested right after aging and before any movement; a particle that reaches its
            // lifetime exactly is dead. The order of the sums here matters, since another order
            // may round differently and fail a comparison without tolerance.
            if (p.age >= p.lifetime) continue;
            p.velocity.y -= look.gravity * dt;
            p.position += p.velocity * dt;
            const float t = clamp01(p.age / p.lifetime);
            p.size = look.startSize * lerp(1.0f, look.endSizeFactor, t);
            // With a palette a particle keeps its own colour and changes in alpha alone; without
            // one it goes from the shared start colour to the end colour.
            p.color = look.palette ? Color{p.base.r, p.base.g, p.base.b, lerp(p.base.a, look.endColor.a, t)}
                                   : lerp(look.startColor, look.endColor, t);
            // Survivors keep their order, which the comparison by index further down relies on.
            kept.push_back(p);
        }
        list = kept;
    };
    auto bits = [](const Particle& p) {
        // Flattened to 17 floats that are compared without tolerance.
        const float v[] = {p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z,
                           p.age,        p.lifetime,   p.size,       p.color.r,    p.color.g,    p.color.b,
                           p.color.a,    p.base.r,     p.base.g,     p.base.b,     p.base.a};
        return std::vector<float>(std::begin(v), std::end(v));
    };
    struct Case {
        const char* name;
        bool palette;
        std::vector<float> lifetimes; // taken in turn by the particles pushed
        // 0 stands for a burst of 41 on each 30th frame. 41 is no multiple of four, so one
        // particle is left over from the groups, and at a lifetime of 0.6 s one burst still lives
        // when the next arrives, which makes a list of 82.
        int perFrame;
        float olderUpTo = 0; // pushed already aged up to this, so a later one may be older
    };
    const Case cases[] = {
        {"one lifetime, the dead leave from the front", false, {0.5f}, 3},
        {"mixed lifetimes, the dead lie anywhere", false, {0.3f, 1.1f, 0.05f, 0.7f, 0.2f}, 5},
        {"palette colours", true, {0.4f, 0.9f}, 2},
        {"a large burst now and then", false, {0.6f}, 0},
        {"one lifetime, but pushed at any age: the dead lie anywhere", false, {0.5f}, 3, 0.45f},
    };
    for (const Case& k : cases) {
        const Color from(1, 0.5f, 0.25f, 1), to(0.2f, 0.1f, 0.9f, 0);
        const ParticleLook look{9.0f, 0.35f, 0.1f, from, to, k.palette};
        ParticleStore store;
        std::vector<Particle> reference;
        Random r(3);
        size_t pushed = 0;
        // The 90 frames add up to about 1.7 s, more than the longest lifetime of 1.1 s, so
        // particles of each lifetime are seen dying.
        for (int frame = 0; frame < 90; ++frame) {
            const int count = k.perFrame > 0 ? k.perFrame : (frame % 30 == 0 ? 41 : 0);
            for (int i = 0; i < count; ++i) {
                Particle p;
                p.position = {r.range(-5, 5), r.range(0, 2), r.range(-5, 5)};
                p.velocity = {r.range(-3, 3), r.range(0, 6), r.range(-3, 3)};
                p.lifetime = k.lifetimes[pushed++ % k.lifetimes.size()];
                // Kept below the lifetime of 0.5 s, so no particle is dead when it is pushed.
                if (k.olderUpTo > 0) p.age = r.range(0, k.olderUpTo);
                p.base = Color(r.value(), r.value(), r.value(), r.range(0.5f, 1));
                p.color = p.base;
                store.push(p);
                reference.push_back(p);
            }
            // Read once the new ones are in (they are as emitted), and again after aging.
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1) {
                    const float dt = frame % 7 == 0 ? 1.0f / 30 : 1.0f / 60;
                    store.age(dt, look);
                    ageOne(reference, dt, look);
                }
                // The sizes are asserted first because the loop below indexes the store by the
                // reference's size.
                ASSERT_EQ(store.size(), reference.size()) << k.name << ", frame " << frame;
                for (size_t i = 0; i < reference.size(); ++i)
                    ASSERT_EQ(bits(store[i]), bits(reference[i]))
                        << k.name << ", frame " << frame << ", pass " << pass << ", particle " << i;
            }
        }
    }
}
