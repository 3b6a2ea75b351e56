// One engine frame with one physics step over many moving pieces (a body on the root, a trigger box on a
// child) among static blocks: the cost of syncing colliders from transforms, stepping and calling hooks.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Every piece's counter adds to one shared total. The pointer starts null and the hooks
// dereference it unchecked, so it has to be set before the first frame.
class Counter : public Component {
    HX_COMPONENT(Counter)
public:
    long* calls = nullptr;
    void onTriggerEnter(const TriggerContact&) override { ++*calls; }
    void onTriggerExit(const TriggerContact&) override { ++*calls; }
};

void BM_PhysicsSystemFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The area is 9 square units per piece at every count: 1000 pieces get a side of about 94.9,
    // an area of 9000.
    const float side = std::sqrt(static_cast<float>(count)) * 3.0f;
    Engine engine;
    World& world = engine.world();
    // A fixed seed repeats the same layout and headings on every run.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(0, 1);
    long calls = 0;
    struct Piece {
        Transform* transform;
        Vec3 velocity;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        Object& root = world.createObject("piece");
        root.transform().setPosition({unit(rng) * side, 0, unit(rng) * side});
        root.addComponent<Rigidbody>();
        root.addComponent<Counter>().calls = &calls;
        Object& hull = world.createObject("hull", &root.transform());
        BoxCollider& box = hull.addComponent<BoxCollider>();
        box.size = {0.8f, 0.5f, 1.6f};
        box.isTrigger = true;
        float heading = unit(rng) * 2 * kPi;
        pieces.push_back({&root.transform(), Vec3{std::cos(heading), 0, std::sin(heading)} * 3.0f});
        // One block for every four pieces, 250 for 1000, without a Rigidbody or a Counter of its
        // own.
        if (i % 4 == 0) {
            Object& block = world.createObject("block");
            block.transform().setPosition({unit(rng) * side, 0, unit(rng) * side});
            block.addComponent<BoxCollider>();
        }
    }
    // Advancing by exactly the fixed step is what pairs each frame with one physics step.
    const float dt = engine.time().fixedDeltaTime;
    // Runs the new objects' first frame outside the timing; its trigger calls still land in the
    // total.
    engine.frame(dt);
    for (auto _ : state) {
        for (Piece& p : pieces) {
            // The position is not clamped: a piece may end one step past the edge, and the
            // reversed velocity takes it back on the next.
            Vec3 at = p.transform->position() + p.velocity * dt;
            if (at.x < 0 || at.x > side) p.velocity.x = -p.velocity.x;
            if (at.z < 0 || at.z > side) p.velocity.z = -p.velocity.z;
            p.transform->setPosition(at);
        }
        engine.frame(dt);
    }
    // The extra one is the untimed first frame, so 99 iterations divide by 100.
    state.counters["calls/step"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_PhysicsSystemFrame)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace
