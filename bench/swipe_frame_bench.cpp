// One frame of the busiest shipped swipe level (the most pieces), with every piece parked and with every
// piece driving (movers, contacts and bounces, sounds and trails, pieces riding the road, the
// interface); while driving the level is opened again every two seconds of play so that the lot never
// empties. Also the heap allocations of a steady frame, phase by phase.
#include "alloc_counter.h"
#include "busiest_level.h"

#include "platform/physics/physics_system.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr int kFramesPerOpening = 120;

void BM_SwipeFrameEveryPieceParked(benchmark::State& state) {
    auto e = bench::busiestLevelEngine();
    std::vector<bench::Piece> pieces = bench::openLevel(*e);
    for (int i = 0; i < 60; ++i) e->frame(bench::kFrameSeconds);
    for (auto _ : state) e->frame(bench::kFrameSeconds);
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_SwipeFrameEveryPieceParked)->Unit(benchmark::kMicrosecond);

void BM_SwipeFrameEveryPieceDriving(benchmark::State& state) {
    auto e = bench::busiestLevelEngine();
    std::vector<bench::Piece> pieces = bench::openLevel(*e);
    bench::driveAll(pieces);
    int frame = 0;
    size_t moving = 0, samples = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerOpening == 0) {
            state.PauseTiming();
            pieces = bench::openLevel(*e);
            bench::driveAll(pieces);
            state.ResumeTiming();
        }
        bench::keepDriving(pieces);
        e->frame(bench::kFrameSeconds);
        for (bench::Piece& p : pieces) moving += p.moving() ? 1 : 0;
        ++samples;
    }
    state.counters["pieces"] = double(pieces.size());
    // Pieces driving on the lot or riding the road after a frame, on average (the others are gone, or
    // stopped by a contact in that frame and sent off again before the next).
    state.counters["moving"] = samples ? double(moving) / double(samples) : 0.0;
}
BENCHMARK(BM_SwipeFrameEveryPieceDriving)->Unit(benchmark::kMicrosecond);

// Systems placed around the loop's phases that read the allocation counter: the world's fixed update
// (with the starts before it) ends where the first physics-step system begins, the physics system is
// bracketed by its neighbours in order, and the world's frame update ends where the first frame
// system begins.
struct PhaseAllocations {
    std::uint64_t mark = 0, physicsMark = 0;
    std::uint64_t worldLoop = 0, physics = 0;
};

class Probe : public engine::System {
public:
    enum class Role { Last, First, BeforePhysics, AfterPhysics };
    Probe(PhaseAllocations& counts, Role role) : counts_(&counts), role_(role) {}
    int order() const override {
        switch (role_) {
        case Role::Last: return INT_MAX;
        case Role::First: return INT_MIN;
        case Role::BeforePhysics: return engine::PhysicsSystem::kOrder - 1;
        case Role::AfterPhysics: return engine::PhysicsSystem::kOrder + 1;
        }
        return 0;
    }
    void afterInput(engine::Engine&) override {
        if (role_ == Role::Last) counts_->mark = bench::allocationCount();
    }
    void fixedStep(engine::Engine&) override {
        const std::uint64_t now = bench::allocationCount();
        switch (role_) {
        case Role::First: counts_->worldLoop += now - counts_->mark; break;
        case Role::Last: counts_->mark = now; break;
        case Role::BeforePhysics: counts_->physicsMark = now; break;
        case Role::AfterPhysics: counts_->physics += now - counts_->physicsMark; break;
        }
    }
    void frameUpdate(engine::Engine&) override {
        if (role_ == Role::First) counts_->worldLoop += bench::allocationCount() - counts_->mark;
    }

private:
    PhaseAllocations* counts_;
    Role role_;
};

// Allocations per steady frame: the whole frame, the world's update loop (the update and fixed-update
// hooks and what they allocate themselves) and the physics step. Counted over 90 frames after each of
// five openings, each after half a second of play (driving: before the lot empties).
void steadyFrameAllocations(benchmark::State& state, bool driving) {
    auto e = bench::busiestLevelEngine();
    PhaseAllocations counts;
    for (auto role : {Probe::Role::Last, Probe::Role::First, Probe::Role::BeforePhysics, Probe::Role::AfterPhysics})
        e->addSystem(std::make_unique<Probe>(counts, role));
    constexpr int kOpenings = 5, kWarmUp = 30, kCounted = 90;
    std::uint64_t total = 0, worldLoop = 0, physics = 0;
    for (auto _ : state) {
        for (int opening = 0; opening < kOpenings; ++opening) {
            std::vector<bench::Piece> pieces = bench::openLevel(*e);
            if (driving) bench::driveAll(pieces);
            for (int i = 0; i < kWarmUp; ++i) {
                if (driving) bench::keepDriving(pieces);
                e->frame(bench::kFrameSeconds);
            }
            const PhaseAllocations before = counts;
            const std::uint64_t start = bench::allocationCount();
            for (int i = 0; i < kCounted; ++i) {
                if (driving) bench::keepDriving(pieces);
                e->frame(bench::kFrameSeconds);
            }
            total += bench::allocationCount() - start;
            worldLoop += counts.worldLoop - before.worldLoop;
            physics += counts.physics - before.physics;
        }
    }
    const double frames = double(state.iterations()) * kOpenings * kCounted;
    state.counters["allocs/frame"] = double(total) / frames;
    state.counters["world_loop_allocs/frame"] = double(worldLoop) / frames;
    state.counters["physics_allocs/frame"] = double(physics) / frames;
}

void BM_SteadyFrameAllocations_Parked(benchmark::State& state) { steadyFrameAllocations(state, false); }
void BM_SteadyFrameAllocations_Driving(benchmark::State& state) { steadyFrameAllocations(state, true); }
BENCHMARK(BM_SteadyFrameAllocations_Parked)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SteadyFrameAllocations_Driving)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
