// One frame of the busiest shipped swipe level (the most pieces) while every piece on the lot drives:
// movers, contacts and bounces, sounds and trails, pieces riding the road, the interface. The level is
// opened again every two seconds of play so that the lot never empties.
#include "content/scene_list.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/path/path_cart.h"
#include "platform/services/settings_store.h"
#include "swipe/collision_listener.h"
#include "swipe/movable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBusiestLevel = 49; // 38 pieces on an 8 x 12 lot
constexpr int kFramesPerOpening = 120;

struct Piece {
    engine::Ref<Game::Movable> body;
    engine::Ref<Game::CollisionListener> sensor;
    engine::Ref<engine::PathCart> cart;
    bool moving() const { return (body && body->enabled()) || (cart && cart->enabled()); }
};

std::vector<Piece> openLevel(engine::Engine& e) {
    e.scenes().loadNow(content::kGamePlayIndex);
    for (int i = 0; i < 2; ++i) e.frame(1.0f / 60.0f);
    std::vector<Piece> pieces;
    for (Game::Movable* m : e.world().findObjectsOfType<Game::Movable>())
        pieces.push_back({m, m->object().getComponent<Game::CollisionListener>(),
                          m->object().getComponent<engine::PathCart>()});
    for (Piece& p : pieces) p.body->HandleSwipe({0, 0, 0});
    return pieces;
}

void BM_SwipeFrameEveryPieceDriving(benchmark::State& state) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::Engine e;
    e.setAssetsDirectory(HX_SOURCE_ASSETS);
    e.setSettings(std::make_shared<engine::SettingsStore>());
    e.settings().setInt("CurrentLevel", kBusiestLevel);
    content::registerScenes(e);
    std::vector<Piece> pieces = openLevel(e);
    int frame = 0;
    size_t moving = 0, samples = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerOpening == 0) {
            state.PauseTiming();
            pieces = openLevel(e);
            state.ResumeTiming();
        }
        // Whatever stopped on the lot drives on again.
        for (Piece& p : pieces)
            if (p.body && p.sensor && p.sensor->isActive && !p.body->enabled()) p.body->StartMoving();
        e.frame(1.0f / 60.0f);
        for (Piece& p : pieces) moving += p.moving() ? 1 : 0;
        ++samples;
    }
    state.counters["pieces"] = double(pieces.size());
    // Pieces driving on the lot or riding the road after a frame, on average (the others are gone, or
    // stopped by a contact in that frame and sent off again before the next).
    state.counters["moving"] = samples ? double(moving) / double(samples) : 0.0;
    engine::log::setSink({});
}
BENCHMARK(BM_SwipeFrameEveryPieceDriving)->Unit(benchmark::kMicrosecond);

} // namespace
