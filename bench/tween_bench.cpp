// One frame of the tween system with 5,000 running tweens, each on its own object.
#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTweens = 5000;
constexpr float kForever = 1e9f; // none of them ends while we measure

void advanceFrames(benchmark::State& state, engine::Engine& e, engine::TweenSystem& tweens) {
    e.frame(1.0f / 60.0f); // every tween begins
    for (auto _ : state) tweens.frameUpdate(e);
    state.SetItemsProcessed(state.iterations() * kTweens);
}

} // namespace

static void BM_TweenFrameMoves(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = e.system<engine::TweenSystem>();
    for (int i = 0; i < kTweens; ++i)
        tweens.move(e.world().createObject("piece").transform(), {float(i), 0, 10}, kForever);
    advanceFrames(state, e, tweens);
}
BENCHMARK(BM_TweenFrameMoves)->Unit(benchmark::kMicrosecond);

// A quarter each: moves, rotations, punches and value tweens with a callback.
static void BM_TweenFrameMixed(benchmark::State& state) {
    engine::Engine e;
    auto& tweens = e.system<engine::TweenSystem>();
    float sink = 0;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = e.world().createObject("piece").transform();
        switch (i % 4) {
        case 0: tweens.move(t, {float(i), 0, 10}, kForever); break;
        case 1: tweens.rotate(t, engine::Vec3{0, 90, 0}, kForever); break;
        case 2: tweens.punchRotation(t, {3, 0, 0}, kForever, 8); break;
        default: tweens.value(0, 2, kForever, [&sink](float v) { sink += v; }).setTarget(&t.object()); break;
        }
    }
    advanceFrames(state, e, tweens);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenFrameMixed)->Unit(benchmark::kMicrosecond);
