// The loader: boss marking, scenery, challenges, the growing reward paid once, next level, restart, home,
// the bonus level and a level that could not be built.
#include "platform/services/device.h"
#include "platform/ui/text.h"
#include "swipe/level_loader.h"
#include "swipe_fixture.h"

using namespace Game;

namespace {

// A small swipe scene: a loader with three level templates, fourteen scenery sets and twelve prop sets.
void buildTestScene(engine::Engine& e, int templates) {
    engine::World& w = e.world();
    engine::Object& root = w.createObject("Loader");
    LevelLoader& loader = root.addComponent<LevelLoader>();
    // The number of templates sets the last playable index: three give indexes 0 to 2, and none
    // leaves nothing to build.
    for (int i = 0; i < templates; ++i)
        loader.levelBtns.push_back(&w.createTemplate("Level" + std::to_string(i)));
    for (int i = 0; i < 14; ++i) loader.ENV.push_back(&w.createObject("Env" + std::to_string(i)));
    for (int i = 0; i < 12; ++i) loader.ENVProps.push_back(&w.createObject("Props" + std::to_string(i)));
    // The slots start empty, so a live entry later can only be a copy made by the loader.
    loader.ENV_SpwanPoints.resize(14);
    auto label = [&](const char* name) { return &w.createObject(name).addComponent<engine::ui::Text>(); };
    loader.levelText = label("LevelText");
    loader.levelRewardText = label("Reward");
    loader.totalRewardText = label("Total");
    loader.failedTotalReward = label("FailedTotal");
    loader.levelUnavailableText = label("UnavailableText");
    for (const char* panel : {"Complete", "Boss", "Loading", "MovesLeft", "Unavailable"}) {
        // The panels start hidden, so a panel found active was switched on by the loader.
        engine::Object& o = w.createObject(panel);
        o.setActive(false);
    }
    loader.levelCompl = w.find("Complete");
    loader.BossMode = w.find("Boss");
    loader.Loading = w.find("Loading");
    loader.tMovesLeft = w.find("MovesLeft");
    loader.levelUnavailable = w.find("Unavailable");
}

// Registers three small scenes and opens the third with a chosen stored level, so the loader can
// be tested without level files or the real scene. Tests set the stored keys and the template
// count first, then call open(), and read the results by object name.
struct Loader : swipe_test::SwipeFixture {
    int templates = 3;
    Loader() {
        engine.scenes().addScene("Splash", [](engine::Engine&) {});
        engine.scenes().addScene("MainMenu", [](engine::Engine& e) { e.world().createObject("Menu"); });
        // The builder captures the fixture and reads templates at each load, so a test can change
        // the number before its next open().
        engine.scenes().addScene("GamePlay", [this](engine::Engine& e) { buildTestScene(e, templates); });
    }
    // Index 2 is GamePlay, the third scene added. The returned loader belongs to this load, so it
    // is not to be used after another open() or a reload.
    LevelLoader& open(int level) {
        store->setInt("CurrentLevel", level);
        engine.scenes().loadNow(2);
        frames(2);
        return *LevelLoader::instance;
    }
    bool shown(const char* path) { return world.find(path) && world.find(path)->activeInHierarchy(); }
    std::string text(const char* path) { return world.find(path)->getComponent<engine::ui::Text>()->text; }
    // Gives the index of the only visible set, -1 for none and -2 for several. Once -2 is reached,
    // further visible sets leave it there.
    int shownScenery() {
        int found = -1;
        for (int i = 0; i < 14; ++i)
            if (shown(("Env" + std::to_string(i)).c_str())) found = found == -1 ? i : -2;
        return found;
    }
    // Raises the won flag directly, as no pieces are played here, and waits just past the two
    // seconds before the reward.
    void win() {
        store->setInt("LevelCompletedd", 1);
        seconds(2.1f);
    }
};

} // namespace

TEST_F(Loader, MarksBossLevelsLabelsAndPicksScenery) {
    templates = 5; // level 5 (index 4) is there to play
    LevelLoader& loader = open(4);
    EXPECT_EQ(stored("BossLevel"), 1);
    EXPECT_TRUE(shown("Boss"));
    EXPECT_TRUE(shown("MovesLeft"));
    EXPECT_TRUE(logs.contains("Boss Mode Active"));
    EXPECT_EQ(shownScenery(), 1);
    EXPECT_EQ(text("LevelText"), "Level No  :   5");
    EXPECT_TRUE(loader.spawnedLevel.alive());
    EXPECT_EQ(engine.recordingDevice()->sleepTimeout, engine::SleepTimeout::NeverSleep);

    // The store still holds 1 from the boss level, so this checks that the mark is cleared and not
    // only set.
    open(22);
    EXPECT_EQ(stored("BossLevel"), 0);
    EXPECT_FALSE(shown("MovesLeft"));
    EXPECT_EQ(shownScenery(), 3);
    open(54); // budget row, but not a boss level
    EXPECT_EQ(stored("BossLevel"), 0);
    EXPECT_EQ(shownScenery(), 10);
}

TEST_F(Loader, SceneryEdgesPropsAndTheCopiedSet) {
    open(149);
    EXPECT_EQ(shownScenery(), -2) << "149 matches no row: every set keeps its scene state";
    open(111);
    EXPECT_EQ(shownScenery(), 9);
    EXPECT_FALSE(shown("Props2"));
    EXPECT_TRUE(shown("Props3"));
    LevelLoader& loader = open(179);
    EXPECT_EQ(shownScenery(), 13);
    ASSERT_TRUE(loader.ENV_SpwanPoints[13].alive());
    engine::ObjectRef first = loader.ENV_SpwanPoints[13];
    EXPECT_EQ(first->name(), "Env13");
    // The copy keeps the name of its source, so only comparing the objects tells them apart.
    EXPECT_NE(first.get(), loader.ENV[13].get());
    // The slot refers to the newest copy, while the earlier one stays in the world.
    loader.SpawnLevel(); // every set-up makes another copy
    EXPECT_NE(loader.ENV_SpwanPoints[13], first);
    EXPECT_TRUE(first.alive());
}

TEST_F(Loader, ChallengesUnlockOnceTheLevelPassesTheirThreshold) {
    // Index 10 is past the first threshold but not the second, whose key must not even be written.
    open(10);
    EXPECT_EQ(stored("FirstChallenge"), 1);
    EXPECT_FALSE(store->hasKey("SecondChallenge"));
    open(95);
    for (const char* key : {"SecondChallenge", "FifthChallenge", "NinthChallenge"}) EXPECT_EQ(stored(key), 1) << key;
    open(0);
    EXPECT_EQ(stored("NinthChallenge"), 1) << "never cleared";
}

TEST_F(Loader, TheRewardGrowsByFivePerPaidWinAndIsPaidOncePerLoader) {
    LevelLoader& loader = open(0);
    win();
    EXPECT_EQ(stored("newLevelReward"), 5);
    EXPECT_TRUE(shown("Complete"));
    EXPECT_EQ(text("Reward"), "5");
    EXPECT_EQ(text("Total"), "5");
    EXPECT_EQ(stored("LevelCompletedd"), 0);
    seconds(2.1f); // the runs scheduled on later frames pay nothing
    // Calling the payout directly must not get round the once-per-loader rule either.
    loader.LevelSuccess();
    EXPECT_EQ(stored("newLevelReward"), 5);
    EXPECT_EQ(text("Reward"), "5");

    loader.levelRestart(); // a restart touches no reward
    frames(2);
    EXPECT_EQ(stored("rewardAdding"), 5);
    win();
    // The first win paid 5 and the second pays 5 + 5 = 10, so the stored total is 5 + 10 = 15
    // while the label shows only the 10.
    EXPECT_EQ(stored("newLevelReward"), 15);
    EXPECT_EQ(text("Reward"), "10");
}

TEST_F(Loader, NextLevelAdvancesBothIndexesAndReloads) {
    store->setInt("LastUnlockedLevel", 0);
    // A leftover count of 2 shows that moving on resets it; otherwise the next level would start
    // with two pieces already counted.
    store->setInt("totalCarsDestroyed", 2);
    LevelLoader& loader = open(0);
    loader.NextLevel();
    // The panel is checked before time passes, because the reload about a second later replaces
    // the scene.
    EXPECT_TRUE(shown("Loading"));
    EXPECT_EQ(stored("totalCarsDestroyed"), 0);
    seconds(1.1f);
    EXPECT_EQ(stored("CurrentLevel"), 1);
    EXPECT_EQ(stored("LastUnlockedLevel"), 1);
    EXPECT_FALSE(shown("Loading")) << "a fresh scene";
    EXPECT_EQ(text("LevelText"), "Level No  :   2");
}

TEST_F(Loader, HomeWaitsEightSecondsThenLoadsTheMenu) {
    LevelLoader& loader = open(3);
    loader.BackHome();
    // The two waits end at 7.9 and 8.9 seconds, on either side of the eight.
    seconds(7.9f);
    EXPECT_EQ(engine.scenes().activeScene().name, "GamePlay");
    seconds(1.0f);
    EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu");
}

TEST_F(Loader, ABonusWinPaysNothingAndReturnsAfterTheLevelThatEarnedIt) {
    struct Case {
        int lastUnlocked, back;
    };
    // 14 leads back to 15 and 39 to 40, one past the last unlocked level. 3 leads to 15 and not to
    // 4, so the way back is not simply plus one.
    for (Case c : {Case{14, 15}, Case{39, 40}, Case{3, 15}}) {
        store->setInt("ThirdRewardUnlocked", 1);
        store->setInt("LastUnlockedLevel", c.lastUnlocked);
        store->setInt("newLevelReward", 0);
        open(44);
        EXPECT_EQ(text("LevelText"), "Bonus Level");
        store->setInt("LevelCompletedd", 1);
        // Two frames are enough here, as a bonus win skips the two-second wait of a normal one.
        frames(2);
        EXPECT_EQ(engine.scenes().activeScene().name, "MainMenu") << c.lastUnlocked;
        EXPECT_EQ(stored("CurrentLevel"), c.back) << c.lastUnlocked;
        EXPECT_EQ(stored("ThirdRewardUnlocked"), 0);
        EXPECT_EQ(stored("LevelCompletedd"), 0);
        EXPECT_EQ(stored("newLevelReward"), 0);
    }
}

TEST_F(Loader, PastTheLastLevelThePlayerReplaysItAndAMissingTemplateIsTold) {
    // Index 57 is beyond the three templates, so the last one, index 2, is played and labelled 3.
    LevelLoader& loader = open(57);
    ASSERT_TRUE(loader.spawnedLevel.alive());
    EXPECT_EQ(loader.spawnedLevel->name(), "Level2");
    EXPECT_EQ(text("LevelText"), "Level No  :   3") << "the number of the level played";

    // With no templates there is no last level to fall back on, so the loader has to show the
    // panel instead.
    templates = 0;
    open(0);
    EXPECT_TRUE(shown("Unavailable"));
    EXPECT_EQ(text("UnavailableText"), "Level 1 could not be loaded.");
    EXPECT_TRUE(logs.contains("level 1 could not be loaded"));
}

TEST_F(Loader, SelectLevelStoresItAndHidesTheLoader) {
    LevelLoader& loader = open(0);
    loader.SelectLevel(12);
    EXPECT_EQ(stored("CurrentLevel"), 12);
    // No scene is loaded by the call, so the reference is still good for this check.
    EXPECT_FALSE(loader.object().activeSelf());
}
