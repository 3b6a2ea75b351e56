// One frame of the busiest shipped tap level (the most planes) while every plane taxis: moves and
// turns, crashes and wind-backs with their fresh copies, exits, reactions, the interface. The level is
// opened again every two seconds of play so that the field never empties, and a plane standing still
// is sent off again. And one frame of the same level while the hint's probes run, the hint pressed
// again as soon as it is over.
#include "content/scene_list.h"
#include "levels/tap/level.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/settings_store.h"
#include "tapmode/level_manager.h"
#include "tapmode/path_recorder.h"
#include "tapmode/plane_controller.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kFramesPerOpening = 120;

int busiestTapLevel() {
    int best = 0;
    size_t most = 0;
    const std::filesystem::path dir = std::filesystem::path(HX_SOURCE_ASSETS) / "levels/tap";
    for (int i = 0; std::filesystem::is_regular_file(dir / content::tapLevelFileName(i)); ++i) {
        const content::TapLevelLoad load = content::loadTapLevelFile((dir / content::tapLevelFileName(i)).string());
        if (load.ok() && load.level->planes.size() > most) most = load.level->planes.size(), best = i;
    }
    return best;
}

void sendOff(engine::Engine& e) {
    for (tapmode::PlaneController* p : e.world().findObjectsOfType<tapmode::PlaneController>()) {
        const tapmode::PathRecorder* path = p->planePath.get();
        if (!p->isMoving && path && !path->followThePath && !path->isFollowing) p->MovePlane();
    }
}

// Readies the engine for the busiest level's tap scene; returns the level's index.
int prepare(engine::Engine& e) {
    e.setAssetsDirectory(HX_SOURCE_ASSETS);
    e.setSettings(std::make_shared<engine::SettingsStore>());
    const int level = busiestTapLevel();
    e.settings().setInt("levelNo", level);
    content::registerScenes(e);
    return level;
}

void BM_TapFrameEveryPlaneMoving(benchmark::State& state) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::Engine e;
    const int level = prepare(e);
    auto open = [&e] {
        e.scenes().loadNow(content::kTapModeIndex);
        for (int i = 0; i < 2; ++i) e.frame(1.0f / 60.0f);
    };
    open();
    int frame = 0;
    size_t planes = 0, samples = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerOpening == 0) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        sendOff(e);
        e.frame(1.0f / 60.0f);
        planes += e.world().findObjectsOfType<tapmode::PlaneController>().size();
        ++samples;
    }
    state.counters["level"] = double(level + 1);
    state.counters["planes"] = samples ? double(planes) / double(samples) : 0.0;
    engine::log::setSink({});
}
BENCHMARK(BM_TapFrameEveryPlaneMoving)->Unit(benchmark::kMicrosecond);

void BM_TapFrameDuringHint(benchmark::State& state) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::Engine e;
    const int level = prepare(e);
    e.scenes().loadNow(content::kTapModeIndex);
    for (int i = 0; i < 2; ++i) e.frame(1.0f / 60.0f);
    long hints = 0, frames = 0;
    for (auto _ : state) {
        tapmode::LevelManager* manager = tapmode::LevelManager::instance.get();
        if (!manager->analyzingHints()) {
            manager->OnPressHintPowerUp();
            ++hints;
        }
        e.frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["level"] = double(level + 1);
    state.counters["frames_a_hint"] = hints ? double(frames) / double(hints) : 0.0;
    engine::log::setSink({});
}
BENCHMARK(BM_TapFrameDuringHint)->Unit(benchmark::kMicrosecond);

} // namespace
