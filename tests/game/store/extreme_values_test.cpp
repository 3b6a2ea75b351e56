// Stored values come from a file a player can edit: every key the swipe mode does arithmetic on, set to
// the ends of the int range and to -1, is counted on without wrapping (the sanitizer build aborts on a
// signed overflow), and the level shown is the level played.
#include "store/stored.h"
#include "support/game_scenes.h"
#include "swipe/level.h"
#include "swipe/level_loader.h"
#include "swipe/movable.h"
#include "swipe/powerups/hammer_controller.h"
#include "swipe/powerups/hurdle_controller.h"

#include <climits>
#include <functional>

namespace {

struct ExtremeValues : support::GameScenesTest {
    // The first level ever played (its free hammer and hurdle use already given), up and running.
    void playLevel(int level) {
        store->setInt("IsFirstTime", 1);
        store->setInt("HammerAfterBuy", 1);
        store->setInt("HurdleAfterBuy", 1);
        store->setInt("CurrentLevel", level);
        open(2);
        frames(2);
    }
};

constexpr int kValues[] = {INT_MAX, INT_MIN, -1};

} // namespace

TEST_F(ExtremeValues, CountingOnAStoredValueClampsInsteadOfWrapping) {
    using Act = std::function<void(ExtremeValues&)>;
    const Act nextLevel = [](ExtremeValues& t) {
        Game::LevelLoader::instance->NextLevel();
        t.seconds(1.1);
    };
    const Act winLevel = [](ExtremeValues& t) {
        t.store->setInt("LevelCompletedd", 1);
        t.seconds(2.1);
    };
    struct Case {
        const char* key;
        Act act;
        int expected[3]; // after the act, for INT_MAX, INT_MIN and -1 in turn
    };
    const Case cases[] = {
        {"CurrentLevel", nextLevel, {INT_MAX, INT_MIN + 1, 0}},
        {"LastUnlockedLevel", nextLevel, {INT_MAX, INT_MIN + 1, 0}},
        {"totalMoves",
         [](ExtremeValues& t) { t.at("Level1/Lot/Car0").getComponent<Game::Movable>()->HandleSwipe({0, 0, 1}); },
         {INT_MAX - 1, INT_MIN, -2}},
        // The top of the range counts as every plane out: the level is won and the count starts over.
        {"totalCarsDestroyed", [](ExtremeValues&) { Game::Level::instance->OnCarFinished({}); },
         {0, INT_MIN + 1, 0}},
        {"rewardAdding", winLevel, {INT_MAX, INT_MIN + 5, 4}},
        {"newLevelReward", winLevel, {INT_MAX, INT_MIN + 5, 4}},
        {"HammerCount",
         [](ExtremeValues& t) { t.at("PowerUps").getComponent<Game::hammerController>()->addHammers(); },
         {INT_MAX, INT_MIN + 1, 0}},
        {"HammerCount",
         [](ExtremeValues& t) { t.at("PowerUps").getComponent<Game::hammerController>()->countHammers(); },
         {INT_MAX - 1, INT_MIN, -2}},
        {"HurdleCount", [](ExtremeValues&) { Game::HurdleController::instance->hurdlesAgainstReward(); },
         {INT_MAX, INT_MIN + 1, 0}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(kValues[i]));
            store->deleteAll();
            playLevel(0);
            store->setInt(c.key, kValues[i]);
            c.act(*this);
            EXPECT_EQ(store->getInt(c.key), c.expected[i]);
        }
}

TEST_F(ExtremeValues, TheLevelShownIsTheLevelPlayed) {
    struct Case {
        int stored;
        const char* level; // the level object spawned
        const char* shown;
    };
    const Case cases[] = {
        {INT_MAX, "Level200", "Level No  :   200"},
        {200, "Level200", "Level No  :   200"},
        {INT_MIN, "Level1", "Level No  :   1"},
        {-1, "Level1", "Level No  :   1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store->deleteAll();
        playLevel(c.stored);
        EXPECT_TRUE(shown(c.level));
        EXPECT_EQ(text("Canvas/InGame/LevelText"), c.shown);
        EXPECT_EQ(store->getInt("CurrentLevel"), c.stored) << "the stored number is left as it is";
    }
    EXPECT_EQ(Game::LevelLoader::bonusReturnLevel(INT_MAX), INT_MAX);
}

TEST(StoredSums, ClampToTheIntRange) {
    EXPECT_EQ(store::addClamped(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(store::addClamped(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(store::addClamped(INT_MIN, LLONG_MAX), INT_MAX);
    EXPECT_EQ(store::addClamped(INT_MAX, LLONG_MIN), INT_MIN);
    EXPECT_EQ(store::addClamped(-1, 5), 4);
}
