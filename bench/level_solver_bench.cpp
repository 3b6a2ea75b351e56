// The swipe solver on the hardest shipped level (the one whose search stores the most states), and the
// check over all shipped levels: the static proof alone, and with every solution played in the game.
#include "content/swipe_game_replay.h"
#include "levels/swipe/level_check.h"

#include <benchmark/benchmark.h>

namespace {

const std::string kLevelDir = HX_SOURCE_ASSETS "/levels/swipe";

struct Hardest {
    content::SwipeLevel level;
    int index = -1;
};

const Hardest& hardestShipped() {
    static const Hardest hardest = [] {
        Hardest h;
        size_t most = 0;
        for (int i = 0; i < content::swipe_limits::kLevelCount; ++i) {
            const content::SwipeLevelLoad load =
                content::loadSwipeLevelFile(kLevelDir + "/" + content::swipeLevelFileName(i));
            if (!load.ok()) continue;
            const size_t nodes = content::solveSwipeLevel(*load.level).nodes;
            if (nodes > most) {
                most = nodes;
                h = {*load.level, i};
            }
        }
        return h;
    }();
    return hardest;
}

void BM_SolveHardestShippedLevel(benchmark::State& state) {
    const Hardest& h = hardestShipped();
    if (h.index < 0) {
        state.SkipWithError("no shipped levels found");
        return;
    }
    size_t nodes = 0, swipes = 0;
    for (auto _ : state) {
        const content::SolveResult r = content::solveSwipeLevel(h.level);
        nodes = r.nodes;
        swipes = r.moves.size();
        benchmark::DoNotOptimize(r.moves.data());
    }
    state.SetLabel("level " + std::to_string(h.index));
    state.counters["pieces"] = static_cast<double>(h.level.pieces.size());
    state.counters["swipes"] = static_cast<double>(swipes);
    state.counters["states"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

void BM_CheckAllShippedLevels(benchmark::State& state) {
    int failures = 0;
    for (auto _ : state) {
        const content::LevelSetCheck r = content::checkLevelDirectory(kLevelDir, content::SolveLimits{});
        failures = r.failures;
        benchmark::DoNotOptimize(r.levels.data());
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_CheckAllShippedLevels)->Unit(benchmark::kMillisecond);

// One process, one headless game after the other (the level tool spreads them over processes).
void BM_CheckAllShippedLevelsWithReplay(benchmark::State& state) {
    const content::GameReplay replay = content::gameReplay({HX_SOURCE_ASSETS, {}});
    int failures = 0;
    for (auto _ : state) {
        const content::LevelSetCheck r = content::checkLevelDirectory(kLevelDir, content::SolveLimits{}, replay);
        failures = r.failures;
        benchmark::DoNotOptimize(r.levels.data());
    }
    state.counters["failures"] = failures;
}
BENCHMARK(BM_CheckAllShippedLevelsWithReplay)->Unit(benchmark::kMillisecond);

} // namespace
