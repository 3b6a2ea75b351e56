// What the window front end reads from the world for each drawn frame of the busiest swipe level: the
// 3D frame (camera, light, mesh parts, shadows, particles) and the interface frame, in time and
// heap allocations once steady. Parked and driving, as in the frame benchmarks.
#include "alloc_counter.h"
#include "busiest_level.h"

#include "platform/render/frame_collector.h"
#include "platform/render/interface_collector.h"

#include <benchmark/benchmark.h>

namespace {

const engine::Vec2 kScreen{1080, 1920};

void collect(benchmark::State& state, bool driving) {
    auto e = bench::busiestLevelEngine();
    std::vector<bench::Piece> pieces = bench::openLevel(*e);
    if (driving) bench::driveAll(pieces);
    for (int i = 0; i < 20; ++i) e->frame(bench::kFrameSeconds);
    engine::render::RenderFrame frame;
    engine::render::InterfaceFrame interface;
    engine::render::collectFrame(*e, kScreen, frame);
    engine::render::collectInterface(*e, kScreen, interface);
    std::uint64_t allocations = 0;
    size_t instances = 0, items = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        engine::render::collectFrame(*e, kScreen, frame);
        engine::render::collectInterface(*e, kScreen, interface);
        allocations += bench::allocationCount() - before;
        items = interface.items.size();
    }
    for (const auto& batch : frame.meshes) instances += batch.size();
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
    state.counters["instances"] = double(instances);
    state.counters["ui_items"] = double(items);
}

void BM_CollectFrame_Parked(benchmark::State& state) { collect(state, false); }
void BM_CollectFrame_Driving(benchmark::State& state) { collect(state, true); }
BENCHMARK(BM_CollectFrame_Parked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectFrame_Driving)->Unit(benchmark::kMicrosecond);

} // namespace
