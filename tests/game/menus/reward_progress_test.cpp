// The reward bar of the level-complete panel and the counting score label.
#include "menus/coin_counter.h"
#include "menus/reward_script.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

using menus::CoinCounter;
using menus::RewardScript;

namespace {

// Builds the level-complete screen and the score label by hand, without loading a scene, and lets
// simulated time run to check when things appear. For the reward bar, the level is stored first
// and the hidden screen is then activated, which starts the script: the bar begins empty, waits,
// fills to the level's rate and, on every fifth level, sets a reward flag and opens the panel. The
// label tests work the same way, with the score stored before the counter is created. Exact times
// matter, since several checks sit just before or just after a delay ends.
struct RewardBar : support::GameTest {
    engine::Object* screen = nullptr;
    RewardScript* reward = nullptr;
    engine::Object* panel = nullptr;
    engine::ui::Text* rewardText = nullptr;
    engine::ui::Image* rewardImage = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::ui::Text* progress = nullptr;

    // The screen, hidden; shown() opens it as the loader does when a level is won.
    RewardBar() {
        engine::World& w = engine.world();
        w.beginBatch();
        screen = &w.createObject("Complete");
        // The screen is hidden before the script is added, so the script's run starts with
        // openFor() and not while the fields are still being wired.
        screen->setActive(false);
        reward = &screen->addComponent<RewardScript>();
        panel = &w.createObject("RewardPanel");
        panel->setActive(false);
        rewardText = &w.createObject("RewardText").addComponent<engine::ui::Text>();
        rewardImage = &w.createObject("RewardImage").addComponent<engine::ui::Image>();
        rewardImage->sprite = "authored";
        bar = &w.createObject("Bar").addComponent<engine::ui::Image>();
        progress = &w.createObject("Progress").addComponent<engine::ui::Text>();
        reward->RewardPanel = panel;
        reward->RewardText = rewardText;
        reward->RewardImage = rewardImage;
        reward->ProgressionBar = bar;
        reward->ProgressText = progress;
        // There are three texts but two pictures. The third reward therefore has the text "bonus"
        // and no picture of its own, so the panel keeps the one it had.
        reward->RewardString = {"hurdles", "hammers", "bonus"};
        reward->RewardSprite = {"hurdle", "hammer"};
        // Sixty levels repeat in groups of five: level 4 gets "100" and a rate of 1.0, level 7
        // gets "60" and 0.6.
        for (int i = 0; i < 60; ++i) {
            reward->Progress.push_back(std::to_string((i % 5 + 1) * 20));
            reward->ProgressRate.push_back(float(i % 5 + 1) / 5.0f);
        }
        w.endBatch();
    }
    void openFor(int level) {
        // The level has to be stored before the screen is activated, because the activation is
        // what starts the progress for it.
        store->setInt("CurrentLevel", level);
        screen->setActive(true);
    }
};

} // namespace

TEST_F(RewardBar, FifthLevelsUnlockTheirStageAndOthersNothing) {
    // Flag and prize follow separate sequences: levels 14 and 39 both set the third flag, yet one
    // shows "bonus" and the other "hurdles". Levels 50 and 57 do not end a group of five, so they
    // fill the bar partly and unlock nothing.
    struct Case {
        int level;
        const char* flag; // nullptr: nothing unlocks
        const char* text;
        const char* image;
    } cases[] = {
        {4, "FirstRewardUnlocked", "hurdles", "hurdle"},
        {14, "ThirdRewardUnlocked", "bonus", "authored"}, // the picture the panel had
        {39, "ThirdRewardUnlocked", "hurdles", "hurdle"},
        {49, "FifthRewardUnlocked", "hammers", "hammer"},
        {50, nullptr, "", "authored"},
        {57, nullptr, "", "authored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store->deleteAll();
        // Hiding the screen makes the next openFor() a real activation. The panel, text and
        // picture are reset too, so that a row cannot pass on what the previous one left.
        screen->setActive(false);
        panel->setActive(false);
        rewardText->text = "";
        rewardImage->sprite = "authored";
        openFor(c.level);
        frames(1);
        // Level 57 gives 57 % 5 + 1 = 3, hence "60%" and a fill of 0.6.
        EXPECT_EQ(progress->text, std::to_string((c.level % 5 + 1) * 20) + "%");
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0) << "empty on every opening";
        // 3.1 seconds is past both the filling and the delayed call, so whichever of them gives
        // the reward has done so.
        seconds(3.1);
        EXPECT_FLOAT_EQ(bar->fillAmount(), float(c.level % 5 + 1) / 5.0f);
        EXPECT_EQ(panel->activeSelf(), c.flag != nullptr);
        if (c.flag) {
            EXPECT_EQ(store->getInt(c.flag), 1);
        }
        EXPECT_EQ(rewardText->text, c.text);
        EXPECT_EQ(rewardImage->sprite, c.image);
        const char* all[] = {"FirstRewardUnlocked", "SecondRewardUnlocked", "ThirdRewardUnlocked",
                             "FourthRewardUnlocked", "FifthRewardUnlocked"};
        for (const char* k : all)
            if (!c.flag || std::string(k) != c.flag) {
                // The other flags must be absent, not merely 0, which proves that nothing wrote to
                // them.
                EXPECT_FALSE(store->hasKey(k)) << k;
            }
    }
}

TEST_F(RewardBar, TheBarFillsAfterItsDelayAndTheRewardFollowsTheFullBar) {
    openFor(4);
    // The times add up to 1.4, 1.7 and 2.1 seconds: still waiting, partly filled, then full.
    seconds(1.4);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    seconds(0.3);
    EXPECT_GT(bar->fillAmount(), 0);
    EXPECT_LT(bar->fillAmount(), 1) << "it grows, it does not jump";
    EXPECT_FALSE(store->hasKey("FirstRewardUnlocked"));
    seconds(0.4); // 2.1 s: the bar is full and the reward given, before the delayed call
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(store->getInt("FirstRewardUnlocked"), 1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(RewardBar, ReopeningTheScreenUnlocksTheSameFlagAgain) {
    openFor(9);
    seconds(3.1);
    EXPECT_EQ(store->getInt("SecondRewardUnlocked"), 1);
    // A claimed flag goes back to 0. Level 9 can set it again, because the script does not
    // remember that this level has already paid out.
    store->setInt("SecondRewardUnlocked", 0); // claimed
    screen->setActive(false);
    frames(1);
    screen->setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    seconds(3.1);
    EXPECT_EQ(store->getInt("SecondRewardUnlocked"), 1);
}

TEST_F(RewardBar, TheRewardPanelClosesOnceItsRewardIsClaimed) {
    openFor(4);
    seconds(3.1);
    ASSERT_TRUE(panel->activeSelf());
    // Writing 0 to an unrelated flag checks that the panel watches the flag of its own reward and
    // not just any claim.
    store->setInt("SecondRewardUnlocked", 0); // another flag: the panel stays
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    store->setInt("FirstRewardUnlocked", 0); // what the claim's grant does
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardBar, ATargetAboveAFullBarWaitsForTheDelayedCall) {
    // Level 4 reads index 4. The fill stops at 1 and so does not reach 1.5, which leaves the
    // reward to the delayed call between 2.9 and 3.1 seconds.
    reward->ProgressRate[4] = 1.5f;
    openFor(4);
    seconds(2.9);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FALSE(store->hasKey("FirstRewardUnlocked"));
    seconds(0.2);
    EXPECT_EQ(store->getInt("FirstRewardUnlocked"), 1);
}

TEST_F(RewardBar, ALevelPastTheListsShowsNoProgressAndUnlocksNothing) {
    // Progress now ends at index 2 while ProgressRate keeps its sixty entries, so one short list
    // is enough to stop the display, the bar and the reward for level 4.
    reward->Progress.resize(3);
    openFor(4);
    seconds(3.5);
    EXPECT_EQ(progress->text, "");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(panel->activeSelf()) << "the stage of an unlisted level is not given";
}

namespace {

struct ScoreLabel : support::GameTest {
    engine::ui::Text* label = nullptr;
    engine::Object* object = nullptr;
    void open(int score) {
        // The total is stored before the counter exists, so it is in place when counting begins.
        store->setInt("_score", score);
        engine::World& w = engine.world();
        w.beginBatch();
        object = &w.createObject("Score");
        label = &object->addComponent<engine::ui::Text>();
        object->addComponent<CoinCounter>().Score = label;
        w.endBatch();
    }
};

} // namespace

TEST_F(ScoreLabel, CountsOneToTheTotalFiveStepsASecond) {
    open(7);
    // A step takes a fifth of a second, so two fit into 0.5 seconds. The seventh falls close to
    // 1.4, which is why the final value is checked at 1.55.
    seconds(0.5);
    EXPECT_EQ(label->text, "2");
    seconds(0.9); // 1.4 s
    EXPECT_EQ(label->text, "6");
    seconds(0.15);
    EXPECT_EQ(label->text, "7");
    seconds(2);
    EXPECT_EQ(label->text, "7") << "it stops at the total";
}

TEST_F(ScoreLabel, ATotalOfZeroOrLessIsShownAtOnce) {
    for (int total : {0, -3}) {
        SCOPED_TRACE(total);
        open(total);
        frames(1);
        EXPECT_EQ(label->text, std::to_string(total));
        // Three seconds would allow about fifteen steps, enough for a counter that missed its end
        // to show a different number.
        seconds(3);
        EXPECT_EQ(label->text, std::to_string(total)) << "no count that never ends";
        // The label is destroyed so that the counter for 0 is not still running beside the one for
        // -3.
        engine.world().destroy(*object);
        frames(1);
    }
}
