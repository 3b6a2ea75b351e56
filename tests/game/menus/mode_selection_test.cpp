// The mode-selection screen of the main menu: player card, locks bought with score points, the next
// button's panels and the landscape it asks for.
#include "menus/mode_selection.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/ui/image.h"
#include "support/game_scenes.h"

using menus::ModeSelection;

namespace {

// Drives the mode-selection screen inside the real main menu scene. Each test seeds the store,
// opens the screen through openModes(), presses objects by their path and reads back stored
// values, active flags, the device orientation or the current scene. The seeding has to come
// before openModes(), because the screen reads its bought locks as it starts. Prices, lock keys
// and the route taken by the next button are covered by case tables that wipe the store for every
// row.
constexpr const char* kRoot = "ModeCanvas/ModeSelection/";

struct Modes : support::GameScenesTest {
    void openModes() {
        store->setInt("ThingsForOnce", 2);
        open(content::kMainMenuIndex);
        frames(1);
        press("Canvas/MainMenuPanel/Modes");
        frames(1);
        // A failed ASSERT in a helper returns from the helper alone, so the calling test runs on
        // and modes() would then dereference a null instance.
        ASSERT_TRUE(ModeSelection::instance);
    }
    ModeSelection& modes() { return *ModeSelection::instance; }
    // lock(1) gives "ModeCanvas/ModeSelection/ModePanel/Mode1/Lock".
    std::string lock(int m) { return kRoot + ("ModePanel/Mode" + std::to_string(m)) + "/Lock"; }
};

} // namespace

TEST_F(Modes, ANewPlayerSeesAnEmptyCardAndModeZeroInLandscape) {
    openModes();
    EXPECT_EQ(text(std::string(kRoot) + "ModePanel/Player/Name"), "");
    EXPECT_EQ(text(std::string(kRoot) + "ModePanel/Player/Score"), "0");
    EXPECT_EQ(modes().PlayerImage->sprite, "pack_plane0");
    for (int m = 0; m < 9; ++m) EXPECT_EQ(at(kRoot + ("ModePanel/Hover" + std::to_string(m))).activeSelf(), m == 0) << m;
    EXPECT_EQ(device().orientation, engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(engine::analytics(engine).recording()->contains(engine::ProgressionStatus::Start, "Mode Selection"));
    press(std::string(kRoot) + "ModePanel/Back");
    EXPECT_FALSE(shown("ModeCanvas/ModeSelection"));
    EXPECT_EQ(device().orientation, engine::ScreenOrientation::Portrait) << "turned back on leaving";
}

TEST_F(Modes, OnlyTheFirstBoughtLockOpensWhenTheScreenStarts) {
    // The key of mode 0 carries no digit, while modes 1 and 2 use "Moder1" and "Moder2".
    store->setInt("Moder", 1);
    store->setInt("Moder1", 1);
    openModes();
    EXPECT_FALSE(at(lock(0)).activeSelf());
    EXPECT_TRUE(at(lock(1)).activeSelf()) << "shown again although bought";
    EXPECT_TRUE(at(lock(2)).activeSelf());
}

TEST_F(Modes, AModeCostsTenThousandScorePoints) {
    struct Case {
        int mode, score, left;
        // A null key marks a refused purchase: the score stays as it was and the lock stays
        // visible.
        const char* key;
    } cases[] = {{1, 10000, 0, "Moder1"}, {1, 9999, 9999, nullptr}, {0, 10000, 0, "Moder"}, {2, 25000, 15000, "Moder2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100000 + c.score);
        // The wipe also removes what openModes() stores, which is harmless because openModes()
        // writes it again on each pass.
        store->deleteAll();
        store->setInt("_score", c.score);
        openModes();
        press(lock(c.mode));
        EXPECT_EQ(store->getInt("_score"), c.left);
        EXPECT_EQ(at(lock(c.mode)).activeSelf(), c.key == nullptr);
        if (c.key) {
            EXPECT_EQ(store->getInt(c.key), 1);
        }
    }
}

TEST_F(Modes, NextLeadsToTheEnvironmentOrLevelPanelOrNeither) {
    struct Case {
        int mode;
        bool environment, levels;
    } cases[] = {{0, true, false}, {2, true, false}, {3, false, true}, {5, false, true},
                 {6, false, false}, {8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        store->deleteAll();
        store->setInt("Moder", 1);
        store->setInt("Moder1", 1);
        store->setInt("Moder2", 1);
        openModes();
        EXPECT_FALSE(shown(std::string(kRoot) + "ModePanel/Next"));
        // At the start the screen opens just the first bought lock, so mode 2 still shows its lock
        // although "Moder2" is 1. The test hides it by hand before pressing the mode.
        if (c.mode < 3) at(lock(c.mode)).setActive(false); // bought
        press(kRoot + ("ModePanel/Mode" + std::to_string(c.mode)));
        EXPECT_EQ(store->getInt("_Mode"), c.mode);
        // The two keys differ by one: pressing mode 5 stores 5 in "_Mode" and 6 in "clickmode".
        EXPECT_EQ(store->getInt("clickmode"), c.mode + 1);
        EXPECT_TRUE(at(kRoot + ("ModePanel/Hover" + std::to_string(c.mode))).activeSelf());
        press(std::string(kRoot) + "ModePanel/Next");
        EXPECT_FALSE(shown(std::string(kRoot) + "ModePanel"));
        EXPECT_EQ(shown(std::string(kRoot) + "EnvSelection"), c.environment);
        EXPECT_EQ(shown(std::string(kRoot) + "LevelSelectionPanel"), c.levels);
    }
    // The second half walks the level panel both ways: back to the modes first, then forward again
    // to a level choice that changes the scene.
    openModes();
    press(std::string(kRoot) + "ModePanel/Mode4");
    press(std::string(kRoot) + "ModePanel/Next");
    press(std::string(kRoot) + "LevelSelectionPanel/Back");
    EXPECT_TRUE(shown(std::string(kRoot) + "ModePanel")) << "back to the modes";
    press(std::string(kRoot) + "ModePanel/Mode4");
    press(std::string(kRoot) + "ModePanel/Next");
    press(std::string(kRoot) + "LevelSelectionPanel/Choice1");
    frames(1);
    EXPECT_EQ(scene(), "CareerMode 2");
}
