// Where the scenery behaviours sit in the shipped scenes: the announcers with clips that load, the
// loading panels' tips, and the painted service vehicles.
#include "ambient/random_sound.h"
#include "ambient/random_text.h"
#include "ambient/randommaterial.h"
#include "content/loading_tips.h"
#include "content/service_vehicles.h"
#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"
#include "store/data.h"
#include "support/game_scenes.h"

#include <algorithm>

namespace {

using content::kGamePlayIndex;
using content::kMainMenuIndex;
using content::kTapModeIndex;

struct SceneryPlacement : support::GameScenesTest {
    SceneryPlacement() { store->setInt("ThingsForOnce", 2); }
};

// A clip that failed to load is still a pointer that is set, and carries its error with it. So
// ok() is asked as well, and the length must exceed 0.3 seconds to rule out an empty or cut-off
// sound.
TEST_F(SceneryPlacement, BothPlaySceneAnnouncersHaveThreeClipsThatLoad) {
    for (int scene : {kGamePlayIndex, kTapModeIndex}) {
        open(scene);
        frames(1);
        auto* voice = at("VoiceOver").getComponent<Game::RandomSound>();
        ASSERT_NE(voice, nullptr) << "scene " << scene;
        ASSERT_EQ(voice->VoiceOvers.size(), 3u);
        for (const engine::AudioClipPtr& clip : voice->VoiceOvers) {
            ASSERT_TRUE(clip);
            EXPECT_TRUE(clip->ok()) << clip->path << ": " << clip->error;
            EXPECT_GT(clip->length(), 0.3f) << clip->path;
        }
    }
}

// Opens each panel as the game would, by making it active, and gives it a frame to draw. The draw
// is random, so the test accepts any entry of the mode's list, but the list itself must match
// exactly.
TEST_F(SceneryPlacement, LoadingPanelsShowATipOfTheirModeWhenTheyOpen) {
    struct Case {
        int scene;
        const char* panel;
        content::TipSet tips;
    };
    for (const Case& c : {Case{kMainMenuIndex, "Canvas/LoadingPanel", content::TipSet::Menu},
                          Case{kGamePlayIndex, "Canvas/Loading", content::TipSet::Swipe},
                          Case{kTapModeIndex, "Canvas/Loading", content::TipSet::Tap}}) {
        open(c.scene);
        frames(1);
        at(c.panel).setActive(true);
        frames(1);
        const auto& tips = content::loadingTips(c.tips);
        const auto* random = at(c.panel).getComponent<Game::RandomText>();
        ASSERT_NE(random, nullptr) << c.panel;
        EXPECT_EQ(random->textOptions, tips);
        // The component must point at the very label found under the panel's Box; with another
        // target the tip would be drawn but never seen there.
        EXPECT_EQ(random->text.get(),
                  engine::ui::findText(engine.world(), std::string(c.panel) + "/Box/Tip"));
        const std::string tip = text(std::string(c.panel) + "/Box/Tip");
        EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end())
            << c.panel << " shows '" << tip << "'";
        const auto* picture =
            at(std::string(c.panel) + "/Box/TipPicture/Art").getComponent<engine::ui::Image>();
        // One picture list serves the three modes, whereas the tips differ by mode.
        const auto& pictures = content::loadingPictures();
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), picture->sprite), pictures.end());
    }
}

// Compares whole materials, not names, against the service liveries. The mesh is required too,
// since a painted body without one would pass the livery check yet show nothing.
TEST_F(SceneryPlacement, ParkedServiceVehiclesWearAServiceLivery) {
    open(kTapModeIndex);
    frames(1);
    const auto& liveries = content::serviceLiveries();
    for (const char* vehicle : {"Scenery/FuelTruck", "Scenery/BaggageTug"}) {
        const auto* body = at(std::string(vehicle) + "/Body").getComponent<engine::MeshRenderer>();
        ASSERT_TRUE(body && body->mesh) << vehicle;
        EXPECT_NE(std::find(liveries.begin(), liveries.end(), body->material), liveries.end()) << vehicle;
    }
    open(kGamePlayIndex);
    frames(1);
    const auto* body = at("Scenery/Scenery0/FuelTruck/Body").getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(body && body->mesh);
    EXPECT_NE(std::find(liveries.begin(), liveries.end(), body->material), liveries.end());
}

// The flag depends on the level the button is about to start, not on the one stored. Next moves on
// by one: from index 3 it starts 4, a boss level, while from 4 it starts 5, which is not. Restart
// plays the same index again, so 4 sets the flag and 5 does not.
TEST_F(SceneryPlacement, ButtonsThatStartABossLevelPressBossLevelPlay) {
    struct Case {
        int level;
        const char* panel; // shown before the press, or none
        const char* button;
        bool boss;
    };
    // Levels 4 and 9 (indexes) are boss levels.
    for (const Case& c : {Case{3, "Canvas/LevelComplete", "Canvas/LevelComplete/Box/Next", true},
                          Case{2, "Canvas/LevelComplete", "Canvas/LevelComplete/Box/Next", false},
                          Case{4, "Canvas/LevelComplete", "Canvas/LevelComplete/Box/Next", false},
                          Case{4, "Canvas/LevelFail", "Canvas/LevelFail/Box/Restart", true},
                          Case{4, nullptr, "Canvas/InGame/Restart", true},
                          Case{5, nullptr, "Canvas/InGame/Restart", false}}) {
        // Each case starts with the flag down; otherwise a case that expects false could see the
        // true left by the one before.
        store::Data::bossLevelPlayPressed(false);
        store->setInt("CurrentLevel", c.level);
        open(kGamePlayIndex);
        frames(1);
        // The Next and Restart buttons of the result panels sit inside them, so the panel has to
        // be open first. The in-game Restart needs no panel, hence the null.
        if (c.panel) at(c.panel).setActive(true);
        press(c.button);
        EXPECT_EQ(store::Data::bossLevelPlayPressed(), c.boss) << c.button << " on level index " << c.level;
    }
    // The last case leaves its own result behind, so the flag is put down for the tests that
    // follow.
    store::Data::bossLevelPlayPressed(false);
}

} // namespace
