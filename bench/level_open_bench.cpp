// Opening the busiest swipe level from a running one (the old scene torn down, the new one built, its
// first frame), in time and heap allocations; and tearing down a scene of objects that have delayed
// calls and routines pending, at two sizes, to show whether a scene change grows linearly.
#include "alloc_counter.h"
#include "busiest_level.h"

#include "content/scene_list.h"
#include "platform/services/settings_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Opens the level set in `e` again and again, the old scene torn down each time, and reports the
// allocations of an opening and the objects it leaves standing (on average) and their ratio.
void measureOpenings(benchmark::State& state, engine::Engine& e) {
    std::uint64_t allocations = 0, objects = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        e.scenes().loadNow(content::kGamePlayIndex);
        e.frame(bench::kFrameSeconds);
        allocations += bench::allocationCount() - before;
        objects += e.world().objectCount();
    }
    const double perOpen = double(allocations) / double(state.iterations());
    state.counters["allocs/open"] = perOpen;
    state.counters["objects"] = double(e.world().objectCount()); // after the last
    state.counters["objects/open"] = double(objects) / double(state.iterations());
    state.counters["allocs/object"] = double(allocations) / double(std::max<std::uint64_t>(objects, 1));
}

void BM_OpenBusiestLevel(benchmark::State& state) {
    auto e = bench::busiestLevelEngine();
    bench::openLevel(*e);
    measureOpenings(state, *e);
}
BENCHMARK(BM_OpenBusiestLevel)->Unit(benchmark::kMillisecond);

// Opening levels of other sizes (by index), to show that the cost follows the objects: a scene of
// fixed parts (interface, scenery) and a share of every piece.
void BM_OpenLevelBySize(benchmark::State& state) {
    auto e = bench::busiestLevelEngine();
    e->settings().setInt("CurrentLevel", int(state.range(0)));
    state.counters["pieces"] = double(bench::openLevel(*e).size());
    measureOpenings(state, *e);
}
BENCHMARK(BM_OpenLevelBySize)->Arg(0)->Arg(9)->Arg(24)->Arg(bench::kBusiestLevel)->Unit(benchmark::kMillisecond);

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
