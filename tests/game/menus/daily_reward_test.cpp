// The daily reward: the streak's rule, the wall clock's days, the main menu's panel (claim, once a day,
// the next prize the next day, a missed day, the doubling video) and the total of claimed prizes.
#include "ads/ad_rewarded_video.h"
#include "ads/ads_manager.h"
#include "ads/integration_timed_rewards.h"
#include "menus/daily_prizes.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "platform/services/timed_rewards.h"
#include "support/game_scenes.h"

#include <climits>

namespace {

// Checks the streak and clock rules as plain calculations first, then plays the reward panel on
// the menu scene by moving the device's clock. A claim ends up in the store: coins in
// newLevelReward, the running total in MY_REWARD_KEY, and the day and streak under their own keys.
// Later days are judged from those keys, so reopening the menu must not change the outcome. Panel
// checks after a clock change need a frame in between.
constexpr std::int64_t kDay = 86400;

struct DailyReward : support::GameScenesTest {
    // Needs openMenu first, which checks that the instance exists.
    engine::TimedRewards& rewards() { return *engine::TimedRewards::instance; }
    void openMenu() {
        open(content::kMainMenuIndex);
        frames(1);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::TimedRewards::instance);
    }
    // Whole days keep the local time of day, and the frame lets the panel notice the new date.
    void passDays(int days) {
        device().clock.unixSeconds += days * kDay;
        frames(1);
    }
    int today() { return int(device().wallClock().localDay()); }
    int stored(const char* key, int fallback = 0) { return store->getInt(key, fallback); }
    // Goes through the panel's button, whereas rewards().claim() bypasses the panel.
    void claim() {
        press("Canvas/DailyReward/Box/Claim");
        frames(1);
    }
    bool tileTaken(int day) { return shown("Canvas/DailyReward/Box/Day" + std::to_string(day) + "/Taken"); }
};

} // namespace

// The prize is a zero-based index while the streak counts days. After three days in a row the next
// prize is index 3, the fourth; if today is already taken, it is 3 - 1 = 2, the one just paid.
TEST(Streak, ADayInARowGoesOnAndAnythingElseStartsOver) {
    struct Case {
        std::int64_t today, lastDay;
        int streak;
        bool claimable;
        int prize, shownStreak;
    };
    // A streak outside 0 to 7 counts as none even when the last day is today, so -2 and INT_MAX
    // give prize 0 and can be claimed. INT_MAX also catches arithmetic that would overflow by
    // adding one.
    const Case cases[] = {
        {100, 0, 0, true, 0, 0},    // never claimed
        {100, 100, 3, false, 2, 3}, // taken today: today's was the third
        {100, 99, 3, true, 3, 3},   // yesterday's run goes on
        {100, 99, 7, true, 0, 0},   // a full week starts over
        {100, 98, 3, true, 0, 0},   // a missed day
        {100, 101, 3, true, 0, 0},  // a clock set back: never locked out
        {100, 99, 0, true, 0, 0},   // streaks out of range, from an edited store
        {100, 99, 9, true, 0, 0},   {100, 100, -2, true, 0, 0}, {100, 100, INT_MAX, true, 0, 0},
    };
    for (const Case& c : cases) {
        const engine::StreakDay d = engine::streakOn(c.today, c.lastDay, c.streak, 7);
        EXPECT_EQ(d.claimable, c.claimable) << c.lastDay << " " << c.streak;
        EXPECT_EQ(d.prize, c.prize) << c.lastDay << " " << c.streak;
        EXPECT_EQ(d.streak, c.shownStreak) << c.lastDay << " " << c.streak;
    }
    EXPECT_FALSE(engine::streakOn(100, 0, 0, 0).claimable) << "no prizes, nothing to claim";
}

TEST(WallClock, DaysChangeAtLocalMidnight) {
    struct Case {
        std::int64_t unix;
        int offset;
        std::int64_t day, toMidnight;
    };
    // The day is the floor of (unix + offset) / 86400. For 86399 with offset 3600 the sum is
    // 89999: day 1, 3599 s into it, 82801 s left. For 30 with offset -3600 the sum is -3570, which
    // must give day -1, where plain integer division would give 0.
    const Case cases[] = {
        {0, 0, 0, kDay},
        {kDay - 1, 0, 0, 1},
        {kDay - 1, 3600, 1, kDay - 3600 + 1}, // an hour ahead of UTC: already tomorrow
        {30, -3600, -1, 3600 - 30},           // before 1970 in local time
        {-1, 0, -1, 1},
        {engine::RecordingDevice::kDefaultClock, 0, 20811, 14 * 3600},
    };
    for (const Case& c : cases) {
        const engine::WallClock clock{c.unix, c.offset};
        EXPECT_EQ(clock.localDay(), c.day) << c.unix << " " << c.offset;
        EXPECT_EQ(clock.secondsToLocalMidnight(), c.toMidnight) << c.unix << " " << c.offset;
    }
}

TEST(DailyPrizes, EveryDayPaysAHundredCoinsAndTheWeekGrows) {
    // Starting at -1 lets a first day without extras pass. Equal neighbours pass too, so the check
    // after the loop makes sure the last day has some.
    int before = -1;
    for (const menus::DailyPrize& p : menus::kDailyPrizes) {
        EXPECT_EQ(p.coins, 100) << "the doubling video says 200 in all";
        const int extras = p.hammers + p.hurdles + p.helicopters;
        EXPECT_GE(extras, before);
        before = extras;
    }
    EXPECT_GT(before, 0);
}

TEST_F(DailyReward, AClaimADayTheNextPrizeTheNextDayAndAMissedDayStartsOver) {
    openMenu();
    ASSERT_TRUE(shown("Canvas/DailyReward")) << "the first opening shows it";
    EXPECT_EQ(text("Canvas/DailyReward/Box/Reward"), "Day 1 prize is ready");
    claim();
    EXPECT_EQ(stored("newLevelReward"), 100);
    EXPECT_EQ(stored("MY_REWARD_KEY"), 100);
    // A claim left unsaved could be forgotten by a restart and paid a second time.
    EXPECT_FALSE(store->dirty()) << "saved at once";
    EXPECT_EQ(stored("DailyRewardDay"), today());
    EXPECT_TRUE(tileTaken(1));
    EXPECT_FALSE(shown("Canvas/DailyReward/Box/Claim"));
    EXPECT_TRUE(shown("Canvas/DailyReward/Box/Double"));
    EXPECT_EQ(text("Canvas/DailyReward/Box/Reward"), "You Got 100 Coins");

    // Not again today, however it is asked for; not even after a restart of the menu.
    rewards().claim();
    // The scene is loaded afresh, so the panel can know of the claim only from what outlived it.
    openMenu();
    press("Canvas/MainMenuPanel/Daily");
    frames(1);
    EXPECT_FALSE(shown("Canvas/DailyReward/Box/Claim"));
    EXPECT_EQ(stored("newLevelReward"), 100);
    EXPECT_EQ(stored("MY_REWARD_KEY"), 100);
    // The default clock stands fourteen hours before midnight, so thirteen more leave one hour of
    // the same day.
    device().clock.unixSeconds += 13 * 3600; // 23:00, the same day
    frames(1);
    EXPECT_FALSE(shown("Canvas/DailyReward/Box/Claim"));

    passDays(1);
    EXPECT_TRUE(shown("Canvas/DailyReward/Box/Claim"));
    EXPECT_TRUE(tileTaken(1));
    // The tiles follow the streak, still 1 here, so day 2 stays open until its claim.
    EXPECT_FALSE(tileTaken(2));
    claim();
    EXPECT_EQ(stored("newLevelReward"), 200);
    EXPECT_EQ(stored("HammerCount"), 2) << "the free first hammer, then the prize's";
    EXPECT_EQ(stored("HammerAfterBuy"), 1);
    EXPECT_EQ(stored("DailyRewardStreak"), 2);
    EXPECT_TRUE(tileTaken(2));

    // The last claim is now two days back, so the streak of 2 lapses and the tiles clear before a
    // new claim is made.
    passDays(2); // a day missed
    EXPECT_FALSE(tileTaken(1));
    claim();
    EXPECT_EQ(stored("DailyRewardStreak"), 1);
    EXPECT_EQ(stored("HammerCount"), 2) << "day 1 again: coins only";
    // Three claims of 100: the total keeps growing when the streak starts over.
    EXPECT_EQ(stored("MY_REWARD_KEY"), 300);
}

TEST_F(DailyReward, TheSeventhDayPaysTheWeeksPrizeAndTheEighthStartsAgain) {
    openMenu();
    for (int day = 1; day <= 7; ++day) {
        claim();
        // No day passes after the seventh claim, so the checks below see the finished week.
        if (day < 7) passDays(1);
    }
    const menus::DailyPrize& week = menus::kDailyPrizes[6];
    EXPECT_EQ(stored("DailyRewardStreak"), 7);
    EXPECT_EQ(stored("newLevelReward"), 700);
    // The stock starts at 4, the first six days add two in all, and the seventh adds what the
    // table gives.
    EXPECT_EQ(stored("heliPowerup", 4), 4 + 0 + 0 + 0 + 1 + 1 + week.helicopters);
    passDays(1);
    for (int day = 1; day <= 7; ++day)
        EXPECT_FALSE(tileTaken(day));
    claim();
    EXPECT_EQ(stored("DailyRewardStreak"), 1);
}

TEST_F(DailyReward, TheDoublingVideoPaysOnceADayAndLeavesTheMenusGrantsWorking) {
    engine::Object& adverts = engine.world().createObject("Adverts");
    // openMenu loads a scene after this, and the manager has to survive that change.
    adverts.dontDestroyOnLoad();
    auto& manager = adverts.addComponent<ads::AdsManager>();
    openMenu();
    claim();
    press("Canvas/DailyReward/Box/Double");
    ads::RewardTarget* target = manager.lastGrantTarget.get();
    ASSERT_NE(target, nullptr);
    // Stands in for the end of the video: the test pays the grant itself through the target the
    // manager recorded.
    target->RewardAfterAd();
    EXPECT_EQ(stored("newLevelReward"), 200);
    EXPECT_EQ(text("Canvas/DailyReward/Box/Reward"), "You Got 200 Coins");
    // The second look catches a refresh that would put the text back to the single claim's 100
    // coins.
    frames(1);
    EXPECT_EQ(text("Canvas/DailyReward/Box/Reward"), "You Got 200 Coins") << "and it is true";
    EXPECT_FALSE(shown("Canvas/DailyReward/Box/Double"));
    EXPECT_TRUE(shown("RewardedVideo")) << "shown again for the menu's other grants";
    press("Canvas/DailyReward/Box/Close");
    press("Canvas/MainMenuPanel/Daily");
    frames(1);
    EXPECT_FALSE(shown("Canvas/DailyReward/Box/Double")) << "once a day";

    // The shop's power-up videos still pay through the same object.
    press("Canvas/DailyReward/Box/Close");
    at("Canvas/ShopPanel").setActive(true);
    press("Canvas/ShopPanel/Box/Hurdle");
    manager.lastGrantTarget->RewardAfterAd();
    EXPECT_EQ(stored("HurdleCount"), 1);
    // An unchanged balance shows that the doubling grant did not stay armed on the shared object.
    EXPECT_EQ(stored("newLevelReward"), 200);

    passDays(1);
    press("Canvas/MainMenuPanel/Daily");
    frames(1);
    claim();
    EXPECT_TRUE(shown("Canvas/DailyReward/Box/Double")) << "a new day, a new double";
}

TEST_F(DailyReward, TheClaimedTotalListensOnlyWhileEnabledAndIgnoresUnknownPrizes) {
    openMenu();
    auto* total = at("DailyRewards").getComponent<ads::IntegrationTimedRewards>();
    ASSERT_NE(total, nullptr);
    // Calls the listener directly, since a real claim gives indexes within the week. A bad index
    // may log but must not touch the total.
    total->OnClaimPrizeTimedRewards(99);
    total->OnClaimPrizeTimedRewards(-1);
    EXPECT_EQ(stored("MY_REWARD_KEY"), 0);
    EXPECT_TRUE(logs.contains("timed reward: no prize has index 99"));

    store->setInt("MY_REWARD_KEY", 40);
    total->setEnabled(false);
    // The day is used up although the total did not hear of it, so the next claim needs
    // passDays(1). The missed 100 is not made up later: 40 + 100 = 140.
    rewards().claim();
    EXPECT_EQ(stored("MY_REWARD_KEY"), 40);
    total->setEnabled(true);
    passDays(1);
    rewards().claim();
    EXPECT_EQ(stored("MY_REWARD_KEY"), 140) << "adds to what is stored";
}
