/*
 * Times rotating a vector by a quaternion, each result being the next rotation's input.
 */
#include "platform/core/math.h"

#include <benchmark/benchmark.h>

static void BM_QuatRotate(benchmark::State& state) {
    engine::Quat q = engine::Quat::euler(10, 20, 30);
    engine::Vec3 v{1, 2, 3};
    for (auto _ : state) {
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_QuatRotate);
