/*
 * Builds a silent engine on a fresh settings store, loads the play scene into it and gathers the
 * movable objects found there into Piece records for the driving helpers. Scenes have to be
 * registered before a level can be loaded, and a list belongs to one opening: after the next,
 * callers take the new one.
 */
#include "busiest_level.h"

#include "content/scene_list.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace bench {

std::unique_ptr<engine::Engine> busiestLevelEngine() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    auto e = std::make_unique<engine::Engine>();
    e->setAssetsDirectory(HX_SOURCE_ASSETS);
    e->setSettings(std::make_shared<engine::SettingsStore>());
    e->settings().setInt("CurrentLevel", kBusiestLevel);
    content::registerScenes(*e);
    return e;
}

std::vector<Piece> openLevel(engine::Engine& e) {
    e.scenes().loadNow(content::kGamePlayIndex);
    for (int i = 0; i < 2; ++i) e.frame(kFrameSeconds);
    std::vector<Piece> pieces;
    for (Game::Movable* m : e.world().findObjectsOfType<Game::Movable>())
        pieces.push_back({m, m->object().getComponent<Game::CollisionListener>(),
                          m->object().getComponent<engine::PathCart>()});
    return pieces;
}

void driveAll(std::vector<Piece>& pieces) {
    for (Piece& p : pieces) p.body->HandleSwipe({0, 0, 0});
}

// StartMoving goes only to a piece with an active sensor and a disabled mover, so one still
// driving is left alone.
void keepDriving(std::vector<Piece>& pieces) {
    for (Piece& p : pieces)
        if (p.body && p.sensor && p.sensor->isActive && !p.body->enabled()) p.body->StartMoving();
}

} // namespace bench
