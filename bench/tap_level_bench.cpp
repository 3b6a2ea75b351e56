// The tap solver on the hardest shipped tap level (the most planes, then the deepest chain), and the
// check of all 50 shipped tap levels: the static proof alone, and with every solution played as taps in
// the game.
#include "content/tap_game_replay.h"
#include "levels/tap/check.h"

#include <benchmark/benchmark.h>

namespace {

const std::string kTapLevelDir = HX_SOURCE_ASSETS "/levels/tap";

struct Hardest {
    content::TapLevel level;
    int index = -1;
};

const Hardest& hardestTapLevel() {
    static const Hardest hardest = [] {
        Hardest h;
        std::pair<size_t, int> most{0, 0};
        for (int i = 0; i < content::tap_limits::kTemplateCount; ++i) {
            const content::TapLevelLoad load = content::loadTapLevelFile(kTapLevelDir + "/" + content::tapLevelFileName(i));
            if (!load.ok()) continue;
            const std::pair<size_t, int> size{load.level->planes.size(), content::solveTapLevel(*load.level).depth};
            if (size > most) {
                most = size;
                h = {*load.level, i};
            }
        }
        return h;
    }();
    return hardest;
}

void BM_SolveHardestTapLevel(benchmark::State& state) {
    const Hardest& h = hardestTapLevel();
    if (h.index < 0) {
        state.SkipWithError("no shipped tap levels found");
        return;
    }
    int depth = 0;
    for (auto _ : state) {
        const content::TapSolution s = content::solveTapLevel(h.level);
        depth = s.depth;
        benchmark::DoNotOptimize(s.moves.data());
    }
    state.SetLabel("level " + std::to_string(h.index));
    state.counters["planes"] = double(h.level.planes.size());
    state.counters["depth"] = depth;
}
BENCHMARK(BM_SolveHardestTapLevel)->Unit(benchmark::kMillisecond);

void BM_CheckAllTapLevels(benchmark::State& state) {
    int failures = 0;
    for (auto _ : state) {
        const content::TapLevelSetCheck r = content::proveTapLevelDirectory(kTapLevelDir);
        failures = r.failures;
        benchmark::DoNotOptimize(r.levels.data());
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_CheckAllTapLevels)->Unit(benchmark::kMillisecond);

// One process, one headless game after the other (the level tool spreads them over processes).
void BM_CheckAllTapLevelsWithReplay(benchmark::State& state) {
    const content::TapGameReplay replay = content::tapGameReplay({HX_SOURCE_ASSETS, {}});
    int failures = 0;
    for (auto _ : state) {
        const content::TapLevelSetCheck r = content::proveTapLevelDirectory(kTapLevelDir, replay);
        failures = r.failures;
        benchmark::DoNotOptimize(r.levels.data());
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_CheckAllTapLevelsWithReplay)->Unit(benchmark::kMillisecond);

} // namespace
