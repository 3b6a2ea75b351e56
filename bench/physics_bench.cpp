// A physics step with many moving colliders; the world grows with the count so density stays alike.
#include "platform/physics/physics_world.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

using namespace engine;
using namespace engine::physics;

namespace {

struct Mover {
    ProxyId id;
    Vec3 position, velocity, half;
    float yaw, yawRate;
};

void BM_PhysicsStepMovingBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float side = std::sqrt(static_cast<float>(count)) * 3.0f; // about one box per 9 square units
    const float dt = 0.02f;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0, 1);
    PhysicsWorld world;
    std::vector<Mover> movers(static_cast<std::size_t>(count));
    auto shapeOf = [](const Mover& m) { return Shape::box(m.position, m.half, Quat::euler(0, m.yaw, 0)); };
    for (int i = 0; i < count; ++i) {
        Mover& m = movers[static_cast<std::size_t>(i)];
        m.position = {unit(rng) * side, unit(rng), unit(rng) * side};
        float heading = unit(rng) * 2 * kPi, speed = 0.5f + unit(rng) * 4.5f;
        m.velocity = {std::cos(heading) * speed, 0, std::sin(heading) * speed};
        m.half = {0.3f + unit(rng) * 0.7f, 0.3f + unit(rng) * 0.3f, 0.3f + unit(rng) * 0.7f};
        m.yaw = unit(rng) * 360;
        m.yawRate = i % 4 == 0 ? (unit(rng) - 0.5f) * 180 : 0; // a quarter of them turn
        ProxyDesc d;
        d.shape = shapeOf(m);
        d.trigger = i % 3 == 0;
        d.owner = static_cast<std::uint64_t>(i) + 1;
        d.body = d.owner;
        m.id = world.add(d);
    }
    world.step(dt);
    std::size_t events = 0;
    // Each iteration moves every box, as the binding would from its transforms, then steps once.
    for (auto _ : state) {
        for (Mover& m : movers) {
            m.position += m.velocity * dt;
            if (m.position.x < 0 || m.position.x > side) m.velocity.x = -m.velocity.x;
            if (m.position.z < 0 || m.position.z > side) m.velocity.z = -m.velocity.z;
            m.yaw += m.yawRate * dt;
            world.setShape(m.id, shapeOf(m));
        }
        events += world.step(dt).size();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepMovingBoxes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
