// The swipe solver on the hardest shipped level (the one whose search stores the most states), and the
// check over all shipped levels: the static proof alone, and with every solution played in the game.
#include "content/swipe_game_replay.h"
#include "levels/swipe/hint_planner.h"
#include "levels/swipe/level_check.h"

#include <algorithm>
#include <chrono>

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

content::HintLot wholeLot(const content::SwipeLevel& level) {
    content::HintLot lot{level, {}};
    for (size_t i = 0; i < level.pieces.size(); ++i) lot.ids.push_back(int(i));
    return lot;
}

// The lot after the first half of the level's shortest solution, which a fresh hint has not seen.
content::HintLot midGameLot(const content::SwipeLevel& level) {
    const content::SolveResult solved = content::solveSwipeLevel(level);
    content::SwipeBoard board(level);
    for (size_t k = 0; k < solved.moves.size() / 2; ++k) board.apply(solved.moves[k].piece, solved.moves[k].direction);
    content::HintLot lot{{level.columns, level.rows, {}, level.obstacles, level.hurdles, {}}, {}};
    for (int i = 0; i < board.pieceCount(); ++i)
        if (board.onLot(i)) {
            lot.level.pieces.push_back(board.current(i));
            lot.ids.push_back(i);
        }
    return lot;
}

// The in-game hint's search on a lot it has not seen, in the slices of states it takes a frame (the
// range's argument, as the game's "statesPerFrame"): the whole search's time, how many frames it spans
// and the longest slice, which is what one frame pays.
void hintSearch(benchmark::State& state, const content::HintLot& lot) {
    const size_t slice = size_t(state.range(0));
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        content::HintPlanner planner;
        frames = 0;
        for (std::optional<content::HintKnowledge> k; !k; ++frames) {
            const auto from = std::chrono::steady_clock::now();
            k = planner.think(lot, slice);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
            benchmark::DoNotOptimize(k);
        }
    }
    state.counters["frames"] = frames;
    state.counters["longest_slice_ms"] = longest;
    state.counters["pieces"] = static_cast<double>(lot.level.pieces.size());
}

void BM_HintOnHardestShippedStart(benchmark::State& state) {
    const Hardest& h = hardestShipped();
    if (h.index < 0) return state.SkipWithError("no shipped levels found");
    state.SetLabel("level " + std::to_string(h.index));
    hintSearch(state, wholeLot(h.level));
}
BENCHMARK(BM_HintOnHardestShippedStart)->Arg(500)->Arg(1 << 30)->Unit(benchmark::kMillisecond);

void BM_HintOnHardestShippedMidGame(benchmark::State& state) {
    const Hardest& h = hardestShipped();
    if (h.index < 0) return state.SkipWithError("no shipped levels found");
    state.SetLabel("level " + std::to_string(h.index) + " after half its solution");
    hintSearch(state, midGameLot(h.level));
}
BENCHMARK(BM_HintOnHardestShippedMidGame)->Arg(500)->Arg(1 << 30)->Unit(benchmark::kMillisecond);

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
