/*
 * Adds a listener to five buttons found by path, each with a test that decides at the press
 * whether to call BossLevelPlayPressed. Next looks at the level after the stored one, while the
 * four Restart buttons look at the stored BossLevel flag.
 */
#include "content/scenes/boss_level_play.h"

#include "levels/swipe/level_rules.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_lookup.h"
#include "store/stored.h"
#include "swipe/panels/gameplay_manager.h"

namespace content {

void addBossLevelPlay(engine::World& world, Game::GameplayManager& gameplay) {
    // Read at the press: the level loader raises "CurrentLevel" only after a pause.
    auto nextIsBoss = [] { return Game::isBossLevel(store::getInt(store::keys::CurrentLevel) + 1); };
    auto thisIsBoss = [] { return store::getInt(store::keys::BossLevel) == 1; };
    // A plain function pointer is enough because neither test captures anything; both read the
    // store afresh.
    struct Binding {
        const char* path;
        bool (*boss)();
    };
    const Binding bindings[] = {{"Canvas/LevelComplete/Box/Next", nextIsBoss},
                                {"Canvas/LevelComplete/Box/Restart", thisIsBoss},
                                {"Canvas/LevelFail/Box/Restart", thisIsBoss},
                                {"Canvas/Paused/Box/Restart", thisIsBoss},
                                {"Canvas/InGame/Restart", thisIsBoss}};
    for (const Binding& b : bindings) {
        engine::ui::Button* button = engine::ui::findButton(world, b.path);
        // A path that finds no button costs only that button its boss check; the rest are still
        // bound.
        if (!button) {
            engine::log::warning(std::string("boss-level play: no button at ") + b.path);
            continue;
        }
        // Copies the test out of the binding, since the table is gone by the time of a press.
        button->addListener(gameplay, [g = &gameplay, boss = b.boss] {
            if (boss()) g->BossLevelPlayPressed();
        });
    }
}

} // namespace content
