// The tap mode's level list in the main menu: a button per shipped tap level, open up to the first
// level not yet won, its number, the name rule, the click that opens the tap scene on that level, and
// the list built again each time it opens.
#include "content/tap_level_template.h"
#include "support/game_scenes.h"
#include "tapmode/level_manager.h"
#include "tapmode/level_selection_mode_two.h"

namespace {

using tapmode::LevelSelectionModeTwo;

struct TapLevelList : support::GameScenesTest {
    TapLevelList() { store->setInt("ThingsForOnce", 2); }
    void openList() {
        open(content::kMainMenuIndex);
        frames(1);
        press("Canvas/MainMenuPanel/TapMode");
        frames(1);
    }
    static std::string button(int n) {
        return "Canvas/Mode2LevelSelection/List/Page" + std::to_string((n - 1) / 20 + 1) + "/Level (" + std::to_string(n) + ")";
    }
    LevelSelectionModeTwo& level(int n) { return *at(button(n)).getComponent<LevelSelectionModeTwo>(); }
    // Reads a button's state; its page is turned to first (a button wakes when its page is shown).
    bool opened(int n) {
        at(button(n)).transform().parent()->object().setActive(true);
        LevelSelectionModeTwo& l = level(n);
        const bool clickable = l.thisLevelButton->interactable;
        EXPECT_EQ(l.levelStatus[0]->activeSelf(), clickable) << n;
        EXPECT_NE(l.levelStatus[1]->activeSelf(), clickable) << n;
        return clickable;
    }
};

TEST_F(TapLevelList, ANewPlayerHasOnlyTheFirstLevelOpen) {
    openList();
    const int shipped = content::countTapLevelFiles(engine.assetPath("levels/tap"));
    ASSERT_EQ(shipped, 50);
    EXPECT_TRUE(shown(button(1))) << "the page of the first level is shown";
    EXPECT_FALSE(shown(button(21)));
    EXPECT_TRUE(opened(1));
    for (int n = 2; n <= shipped; ++n) EXPECT_FALSE(opened(n)) << n;
    EXPECT_EQ(engine.world().find(button(shipped + 1)), nullptr);
    EXPECT_EQ(text(button(12) + "/Number"), "12");
    EXPECT_EQ(level(12).levelNo, 11);
}

// Won for the first time in the tap scene, level index 4 opens the next one; the list is built again
// when the menu page opens, also without leaving the menu.
TEST_F(TapLevelList, TheFirstWinOfLevelFiveOpensLevelSix) {
    store->setInt("modeTwoLevelsCompleted", 4);
    store->setInt("levelNo", 4);
    openList();
    EXPECT_TRUE(opened(5));
    EXPECT_FALSE(opened(6));
    open(content::kTapModeIndex);
    frames(2);
    tapmode::LevelManager::instance->LevelWin();
    EXPECT_EQ(store->getInt("modeTwoLevelsCompleted"), 5);
    openList();
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(opened(n)) << n;
    EXPECT_FALSE(opened(7));
    press("Canvas/Mode2LevelSelection/Close");
    store->setInt("modeTwoLevelsCompleted", 30);
    press("Canvas/MainMenuPanel/TapMode");
    frames(1);
    EXPECT_TRUE(shown(button(31))) << "opens on the page of the newest level";
    EXPECT_TRUE(opened(31));
    EXPECT_FALSE(opened(32));
    EXPECT_EQ(engine.world().findObjectsOfType<LevelSelectionModeTwo>(true).size(), 50u) << "the old buttons are gone";
}

TEST_F(TapLevelList, AClickStoresTheLevelAndOpensTheTapSceneOnIt) {
    store->setInt("modeTwoLevelsCompleted", 7);
    openList();
    press(button(3));
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    EXPECT_EQ(store->getInt("levelNo"), 2);
    frames(2);
    EXPECT_EQ(scene(), "TapMode");
    EXPECT_EQ(text("Canvas/InGame/Level/Value"), "3");
    // Locked buttons cannot be pressed.
    openList();
    engine::ui::Button* locked = engine::ui::findButton(engine.world(), button(9));
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->isInteractable());
}

TEST(TapLevelButtonName, GivesTheLevelIndexOrNone) {
    struct Case {
        const char* name;
        int level;
    } cases[] = {{"Level (1)", 0},  {"Level (12)", 11}, {"Level (50)", 49}, {"Level (0)", -1}, {"Level ()", -1},
                 {"Level (-3)", -1}, {"Level (1x)", -1}, {"Button", -1},     {"Level (99999999999)", -1}};
    for (const Case& c : cases) EXPECT_EQ(LevelSelectionModeTwo::levelOfName(c.name), c.level) << c.name;
}

} // namespace
