// Opening the busiest swipe level from a running one (the old scene torn down, the new one built, its
// first frame), in time and heap allocations; and tearing down a scene of objects that have delayed
// calls and routines pending, at two sizes, to show whether a scene change grows linearly.
#include "alloc_counter.h"
#include "busiest_level.h"

#include "content/scene_list.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenBusiestLevel(benchmark::State& state) {
    auto e = bench::busiestLevelEngine();
    bench::openLevel(*e);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        e->scenes().loadNow(content::kGamePlayIndex);
        e->frame(bench::kFrameSeconds);
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs/open"] = double(allocations) / double(state.iterations());
    state.counters["objects"] = double(e->world().objectCount());
}
BENCHMARK(BM_OpenBusiestLevel)->Unit(benchmark::kMillisecond);

class Waiter : public engine::Component {
    HX_COMPONENT(Waiter)
public:
    void start() override {
        invoke("later", 100.0f, [] {});
        startRoutine(waitLong());
    }

private:
    engine::Routine waitLong() { co_await engine::wait(100.0); }
};

void BM_DestroySceneWithPendingCalls(benchmark::State& state) {
    engine::Engine e;
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i) {
            engine::Object& root = e.world().createObject("piece");
            root.addComponent<Waiter>();
            e.world().createObject("child", &root.transform()).addComponent<Waiter>();
        }
        e.frame(bench::kFrameSeconds);
        state.ResumeTiming();
        e.world().destroySceneObjects();
        e.frame(bench::kFrameSeconds);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_DestroySceneWithPendingCalls)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
