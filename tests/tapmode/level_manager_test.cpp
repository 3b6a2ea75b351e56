// The tap-mode level manager in the game's scene: moves and the loss at 0, the first-win payment, skip,
// next and the other games' links, the random template past the last, the 2-second level data, a level that cannot be
// read, home with its wait, pause, the helicopter button and the labels.
#include "app/build_settings.h"
#include "tap_fixture.h"

#include <set>

namespace {

using namespace tap_test;

// A 3x3 field with one plane in its middle cell, facing north, and nothing in its way, so a single
// tap wins the level. The five default moves leave four to spare, which keeps the loss at 0 out of
// tests about other things.
TapLevel onePlane(int moves = 5) { return field(3, 3, {{{1, 1}, TapHeading::North}}, {}, moves); }

// The three planes stand side by side on row 0 and all face south, so none can run into another
// and the only thing that changes is the move count.
TEST_F(TapScene, EachTapLowersTheMovesAndTheTapThatSpendsTheLastLoses) {
    play(field(3, 4, {{{0, 0}, TapHeading::South}, {{1, 0}, TapHeading::South}, {{2, 0}, TapHeading::South}}, {}, 3));
    EXPECT_EQ(text("Canvas/InGame/Moves/Value"), "3");
    for (int i = 0; i < 3; ++i) {
        // Checked before every tap, so the panel must still be hidden with one move left. It
        // appears on the third tap, although every plane has been tapped by then.
        EXPECT_FALSE(shown("Canvas/LosePanel")) << i;
        tap(plane(i));
        EXPECT_EQ(data()->noOfMoves, 2 - i);
        EXPECT_EQ(text("Canvas/InGame/Moves/Value"), std::to_string(2 - i));
    }
    EXPECT_TRUE(shown("Canvas/LosePanel"));
}

// Each case sets the store, wins the level once and compares balance, completed count and reward.
// In the third case the reward of 15 is paid twice, giving 30, and only then stands at 20; the
// completed count rises by one, not up to the level played.
TEST_F(TapScene, FirstWinPaysAndAReplayPaysNothing) {
    struct Case {
        int levelNo, completed, reward;
        int balanceAfter, completedAfter, rewardAfter;
    } cases[] = {
        {0, 0, 15, 15, 1, 15}, // the newest level, fresh store
        {0, 1, 15, 0, 1, 15},  // an older level again
        {3, 0, 15, 30, 1, 20}, // past the newest: both steps pay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNo);
        // Clears what the previous case paid, so each balance starts from nothing.
        store->deleteAll();
        store->setInt("modeTwoLevelsCompleted", c.completed);
        store->setInt("rewardAddingModeTwo", c.reward);
        play(onePlane(), c.levelNo);
        tap(plane(0));
        // Long enough for the plane to drive over the border and for the two seconds it stays
        // after its exit reaction; the panel comes only once it is gone.
        seconds(4);
        EXPECT_TRUE(shown("Canvas/WinPanel"));
        EXPECT_EQ(store->getInt("newLevelReward", 0), c.balanceAfter);
        EXPECT_EQ(store->getInt("modeTwoLevelsCompleted", 0), c.completedAfter);
        EXPECT_EQ(store->getInt("rewardAddingModeTwo", 0), c.rewardAfter);
        EXPECT_EQ(text("Canvas/WinPanel/Box/Total"), std::to_string(c.balanceAfter));
        // The panel names the reward as it stands after the win, 20 in the third case, not the
        // amount just paid.
        EXPECT_EQ(text("Canvas/WinPanel/Box/Reward"), std::to_string(c.rewardAfter));
        // The coin label shows the balance, refreshed with the other labels.
        manager().SetAllTextValue();
        EXPECT_EQ(text("Canvas/InGame/Coins/Amount"), std::to_string(c.balanceAfter));
    }
}

// The balance runs through the whole test: the win on level 0 pays 15, and the skip on level 1
// pays 15 more, making 30 with two levels completed.
TEST_F(TapScene, NextOpensTheFollowingLevelAndSkipPaysLikeAWin) {
    write(1, onePlane());
    play(onePlane());
    tap(plane(0));
    seconds(4);
    // The two other games' store pages, from the build settings.
    press("Canvas/WinPanel/Box/Game2");
    ASSERT_EQ(device().openedUrls.size(), 1u);
    // Two links must exist before the second one is read by index below.
    ASSERT_EQ(app::buildSettings(engine).tapModeGameLinks.size(), 2u);
    EXPECT_EQ(device().openedUrls[0], app::buildSettings(engine).tapModeGameLinks[1]);
    seconds(3); // the next button comes three seconds after the panel
    press("Canvas/WinPanel/Box/Next");
    frames(2);
    EXPECT_EQ(store->getInt("levelNo", 0), 1);
    EXPECT_EQ(text("Canvas/InGame/Level/Value"), "2");
    EXPECT_FALSE(shown("Canvas/WinPanel"));

    // The skip pays at once, but the level number moves on only after the delay passed in: still 1
    // right after the call, 2 once 0.15 seconds have gone by.
    manager().OnPressSkipLevel(0.1f);
    EXPECT_EQ(store->getInt("newLevelReward", 0), 30);
    EXPECT_EQ(store->getInt("modeTwoLevelsCompleted", 0), 2);
    EXPECT_EQ(store->getInt("levelNo", 0), 1);
    seconds(0.15);
    EXPECT_EQ(store->getInt("levelNo", 0), 2);
    EXPECT_FALSE(shown("Canvas/WinPanel"));
}

// With four templates, level number 60 has no file of its own. The caption still reads 61, while
// the template drawn must be one of indices 0 to 3.
TEST_F(TapScene, PastTheLastTemplateOneIsDrawnAtRandomAndTheCaptionCountsOn) {
    for (int i = 0; i < 4; ++i) write(i, field(3, 3 + i, {{{1, 0}, TapHeading::North}}));
    std::set<int> drawn;
    for (int seed = 1; seed <= 10; ++seed) {
        // Fixed seeds make the ten draws the same on every run, so asking for three different
        // templates cannot fail by chance.
        engine.random().reseed(uint64_t(seed));
        store->setInt("levelNo", 60);
        open(content::kTapModeIndex);
        frames(2);
        EXPECT_EQ(text("Canvas/InGame/Level/Value"), "61");
        ASSERT_NE(data(), nullptr);
        drawn.insert(spawnedIndex());
    }
    EXPECT_GE(drawn.size(), 3u);
    for (int index : drawn) EXPECT_LT(index, 4);
}

// The level's own data knows its planes at once; the manager's copy stays at 0 until the read. The
// checks at 1.9 and 2.1 seconds bracket that moment.
TEST_F(TapScene, TheLevelDataIsReadTwoSecondsAfterTheStart) {
    play(field(4, 4, {{{0, 0}, TapHeading::North}, {{3, 3}, TapHeading::South}}));
    EXPECT_EQ(manager().totalPlanes, 0);
    EXPECT_EQ(data()->totalPlanes, 2);
    seconds(1.9);
    EXPECT_EQ(manager().totalPlanes, 0);
    seconds(0.2);
    EXPECT_EQ(manager().totalPlanes, 2);
    EXPECT_EQ(manager().planesInLevel.size(), 2u);
}

TEST_F(TapScene, ALevelThatCannotBeReadIsToldAndHomeStillWorks) {
    // Column 7 lies outside a field of three columns, whose valid columns are 0 to 2. The log
    // names the file by its index, 000, while the message to the player counts from 1.
    writeText(0, R"({"format": 1, "columns": 3, "rows": 3, "moves": 4, "planes": [{"column": 7, "row": 0, "heading": "N"}]})");
    store->setInt("levelNo", 0);
    open(content::kTapModeIndex);
    frames(2);
    EXPECT_TRUE(shown("Canvas/LevelUnavailable"));
    EXPECT_EQ(text("Canvas/LevelUnavailable/Box/Message"), "Level 1 could not be loaded.");
    EXPECT_TRUE(logs.contains("level_000.json: field 'planes[0].column'"));
    press("Canvas/LevelUnavailable/Box/Home");
    frames(1);
    EXPECT_TRUE(shown("Canvas/Loading"));
    // Brackets the wait before home: the tap scene is still open 7.5 seconds after the loading
    // panel shows, and the menu is open by 9.5.
    seconds(7.5);
    EXPECT_EQ(scene(), "TapMode");
    seconds(2);
    EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(TapScene, PauseTogglesItsPanelAndNothingElse) {
    play(onePlane());
    tap(plane(0));
    // North is towards greater z, so a larger z later proves the plane drove on behind the open
    // panel.
    const float z = plane(0).transform().position().z;
    press("Canvas/InGame/Pause");
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    EXPECT_TRUE(manager().isPaused);
    frames(10); // planes keep moving
    EXPECT_GT(plane(0).transform().position().z, z);
    press("Canvas/PausePanel/Box/Resume");
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_FALSE(manager().isPaused);
}

TEST_F(TapScene, TheHelicopterButtonArmsALiftThatSpendsNoMove) {
    // Without this flag the button would stay hidden on the first level.
    store->setInt("heliPowerupTutorial", 1);
    store->setInt("heliPowerup", 1);
    play(onePlane());
    EXPECT_TRUE(shown("Canvas/InGame/Helicopter"));
    EXPECT_EQ(text("Canvas/InGame/Helicopter/Badge/Count"), "1");
    press("Canvas/InGame/Helicopter");
    EXPECT_TRUE(manager().isHelicopterPowerup);
    // The helicopter is spent when the button is pressed, not when a plane is lifted. The fallback
    // of 4 makes a missing key fail the check instead of passing as 0.
    EXPECT_EQ(store->getInt("heliPowerup", 4), 0);
    // With none left, the advert's button stands in its place and the count reads AD.
    EXPECT_FALSE(shown("Canvas/InGame/Helicopter"));
    EXPECT_TRUE(shown("Canvas/InGame/HelicopterAd"));
    EXPECT_EQ(text("Canvas/InGame/Helicopter/Badge/Count"), "AD");
    // While armed, the tap lifts the plane instead of driving it and disarms the powerup, so the
    // moves stay at 5.
    tap(plane(0));
    EXPECT_FALSE(manager().isHelicopterPowerup);
    EXPECT_TRUE(plane(0).planePowerupActive);
    EXPECT_FALSE(plane(0).isMoving);
    EXPECT_EQ(data()->noOfMoves, 5);
    // The lifted plane no longer answers taps.
    tap(plane(0));
    EXPECT_FALSE(plane(0).isMoving);
    EXPECT_EQ(data()->noOfMoves, 5);
}

// The tutorial flag is left unset here, so the level number alone decides: hidden at 0 and 1,
// shown at 2.
TEST_F(TapScene, TheHelicopterButtonWaitsForTheTutorialOnTheFirstTwoLevels) {
    for (int level : {0, 1, 2}) {
        play(onePlane(), level);
        EXPECT_EQ(shown("Canvas/InGame/Helicopter"), level == 2) << level;
    }
}

TEST_F(TapScene, TheMenuOpensTheTapSceneAtTheChosenLevel) {
    write(0, onePlane());
    write(1, onePlane());
    write(2, field(4, 4, {{{0, 0}, TapHeading::North}}));
    store->setInt("modeTwoLevelsCompleted", 2);
    store->setInt("IsFirstTime", 1);
    store->setInt("ThingsForOnce", 2);
    open(content::kMainMenuIndex);
    frames(2);
    press("Canvas/MainMenuPanel/TapMode");
    frames(1);
    // Buttons count from 1 and the store from 0: with two levels completed, button 3 is the newest
    // level, index 2.
    press("Canvas/Mode2LevelSelection/List/Page1/Level (3)");
    seconds(1);
    EXPECT_EQ(scene(), "TapMode");
    EXPECT_EQ(text("Canvas/InGame/Level/Value"), "3");
    // The caption alone could be right over the wrong field; this object shows that the third
    // level was really built.
    EXPECT_NE(world.find("Level3/Planes/Plane0"), nullptr);
}

} // namespace
