// The swipe level list and the challenge list of the main menu, and the challenge scene's parts.
#include "menus/level_manager.h"
#include "menus/save_mode_levels.h"
#include "platform/core/object.h"
#include "support/game_scenes.h"

namespace {

// Writes progress into the store, opens the menu or the challenge scene, and reads back what the
// lists and panels show. The stored numbers count from zero while object names and titles count
// from one, so a choice travels as n - 1 and is shown as n again. Progress is stored before the
// scene opens; the move budget is the exception, as the scene sets it and the test then overrides
// it.
struct LevelLists : support::GameScenesTest {
    void openMenu() {
        // Marks the first opening as done, so the daily reward does not come up over the lists.
        store->setInt("ThingsForOnce", 2);
        open(content::kMainMenuIndex);
        frames(1);
    }
    // Twenty levels to a page: level 20 gives 19 / 20 + 1 = page 1, level 21 gives page 2.
    std::string level(int n) { return "Canvas/LevelSelection/Page" + std::to_string((n - 1) / 20 + 1) + "/Level" + std::to_string(n); }
    std::string challenge(int n) { return "Canvas/ChallengesPanel/Challenge" + std::to_string(n); }
    engine::ui::Button* challengeButton(int n) { return engine::ui::findButton(engine.world(), challenge(n)); }
};

} // namespace

TEST_F(LevelLists, TheListShowsTheLastUnlockedLevelAndHidesThoseAfterIt) {
    struct Case {
        int stored; // -1: absent
        int last;   // the button forced visible, and "CurrentLevel" while shown
    } cases[] = {{-1, 0}, {3, 3}, {25, 25}, {5000, 199}, {-7, 0}};
    // A stored 25 makes Level26 the last visible button. 5000 is clamped to 199, which is
    // Level200, and -7 to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The rounds share one store, so values from the round before have to go.
        store->deleteAll();
        if (c.stored != -1) store->setInt("LastUnlockedLevel", c.stored);
        openMenu();
        press("Canvas/MainMenuPanel/Levels");
        frames(2);
        EXPECT_TRUE(shown(level(c.last + 1)));
        // With last at 199 there is no button 201 to look for.
        if (c.last + 2 <= 200) {
            EXPECT_FALSE(at(level(c.last + 2)).activeSelf());
            EXPECT_FALSE(at(level(200)).activeSelf());
        }
        if (c.last > 0) {
            EXPECT_TRUE(at(level(c.last)).activeSelf()) << "the ones below stay as built";
        }
        EXPECT_EQ(store->getInt("CurrentLevel"), c.last);
        // A foreign value shows that the list writes the key again while it is open, not just once
        // on opening.
        store->setInt("CurrentLevel", 77);
        frames(1);
        EXPECT_EQ(store->getInt("CurrentLevel"), c.last) << "held while the list is shown";
    }
    // Only 5000 and -7 are out of range, and the several frames run for each must not repeat the
    // warning.
    EXPECT_EQ(logs.count("LastUnlockedLevel"), 2) << "one warning for each value out of range";
}

TEST_F(LevelLists, ChoosingALevelStoresItAndStartsTheSwipeMode) {
    store->setInt("LastUnlockedLevel", 3);
    openMenu();
    press("Canvas/MainMenuPanel/Levels");
    frames(1);
    press(level(2));
    EXPECT_EQ(store->getInt("CurrentLevel"), 1);
    EXPECT_FALSE(shown("Canvas/LevelSelection"));
    frames(1);
    // Had the list gone on writing, the key would be back at the last unlocked level, 3.
    EXPECT_EQ(store->getInt("CurrentLevel"), 1) << "no longer held";
    seconds(3.1);
    EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(LevelLists, UnlockedChallengesCanBePressedAndTheSeventhKeepsItsLock) {
    store->setInt("FirstChallenge", 1);
    store->setInt("SeventhChallenge", 1);
    openMenu();
    press("Canvas/MainMenuPanel/Challenges");
    frames(1);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const bool unlocked = n == 1 || n == 7;
        EXPECT_EQ(challengeButton(n)->interactable, unlocked);
        // Challenge 7 can be pressed when unlocked, yet its lock object stays active.
        EXPECT_EQ(at(challenge(n) + "/Lock").activeSelf(), !unlocked || n == 7);
    }
    press(challenge(7));
    EXPECT_EQ(store->getInt("CurrentChallengeLevel"), 6);
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    frames(1);
    EXPECT_EQ(scene(), "SaveMode");
    EXPECT_EQ(text("Canvas/Title"), "Challenge 7");
}

TEST_F(LevelLists, TheChallengeSceneClampsAStoredChallengePastTheNine) {
    store->setInt("CurrentChallengeLevel", 40);
    open(*engine.scenes().indexOf("SaveMode"));
    frames(2);
    // 40 is clamped to 8, the last zero-based index, and shown as 9.
    EXPECT_EQ(text("Canvas/Title"), "Challenge 9");
    EXPECT_TRUE(shown("Level9")) << "the last challenge's level is shown";
    EXPECT_EQ(logs.count("CurrentChallengeLevel"), 1);
    EXPECT_EQ(text("Canvas/LevelNumber"), "Save Level No : 1");
    EXPECT_EQ(store->getInt("saveModeLastUnlockedLevel"), 0) << "written back as read, 0 when absent";
}

TEST_F(LevelLists, TheChallengeManagersPartsDoWhatTheirButtonsSay) {
    store->setInt("CurrentChallengeLevel", 0);
    open(*engine.scenes().indexOf("SaveMode"));
    frames(2);
    auto* manager = menus::Level_Manager::instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->CarList.empty()) << "the level's pieces";
    store->setInt("_score", 20);
    manager->LevelCompleted();
    // Completing a level adds 50 to the stored score: 20 + 50 = 70.
    EXPECT_EQ(store->getInt("_score"), 70);
    EXPECT_TRUE(shown("Canvas/LevelComplete"));
    manager->LevelFailed();
    EXPECT_TRUE(shown("Canvas/LevelFailed"));

    // On a store that never wrote "Level" the play button opens build index 0.
    at("LevelManager").getComponent<menus::parkingLevels>()->PlayButton();
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene().buildIndex, 0);
}

TEST_F(LevelLists, AChallengeSpentWithoutClearingTheLotFailsOnceTheLastSwipeHadItsTime) {
    store->setInt("CurrentChallengeLevel", 0);
    open(*engine.scenes().indexOf("SaveMode"));
    frames(2);
    EXPECT_EQ(store->getInt("totalMoves"), 8) << "the fewest (5) and three more";
    store->setInt("totalMoves", 0); // the budget spent, the lot still full
    // Failure has to come between 3.5 s and 4.5 s after the budget is found spent.
    seconds(3.5);
    EXPECT_FALSE(shown("Canvas/LevelFailed")) << "a piece still driving may yet clear the lot";
    seconds(1);
    EXPECT_TRUE(shown("Canvas/LevelFailed"));
    EXPECT_FALSE(shown("Canvas/LevelComplete"));
    EXPECT_EQ(store->getInt("_score"), 0);
    press("Canvas/LevelFailed/Box/Retry");
    frames(2);
    EXPECT_EQ(scene(), "SaveMode");
    // The retry must deal out 5 + 3 moves again, or the new attempt would begin with the spent
    // budget of 0.
    EXPECT_EQ(store->getInt("totalMoves"), 8);
}
