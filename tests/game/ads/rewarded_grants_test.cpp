// The rewarded grants: what each reward index pays, on its own and in the scenes whose objects it
// reaches, and the buttons that store an index and ask for the advert.
#include "ads/ad_rewarded_video.h"
#include "ads/ads_manager.h"
#include "ads/set_rewarded_indexing.h"
#include "content/ads_setup.h"
#include "menus/main_menu.h"
#include "platform/core/object.h"
#include "platform/services/adverts.h"
#include "support/game_scenes.h"
#include "swipe/level_loader.h"

#include <climits>
#include <map>
#include <string>

using ads::AdRewardedVideo;

namespace {

// The grant object alone, in a world without any of the scenes' objects.
struct Grant : support::GameTest {
    // Made before the button and before any test body runs, so this is the first grant object of
    // the world and becomes the shared instance that SetIndex writes to.
    AdRewardedVideo& grant = engine.world().createObject("RewardedVideo").addComponent<AdRewardedVideo>();
    ads::SetRewardedIndexing& button =
        engine.world().createObject("Button").addComponent<ads::SetRewardedIndexing>();

    // Takes the path of a watched advert without the advert: the button stores the index on the
    // shared instance, then the grant is paid by a direct call.
    void watch(int index) {
        button.SetIndex(index);
        grant.RewardAfterAd();
    }
    // A snapshot of every integer in the store, with entries of other types left out. Comparing
    // whole snapshots also catches a write to a key that the test did not think of.
    std::map<std::string, int> everything() {
        std::map<std::string, int> all;
        for (const auto& e : store->entries())
            if (const auto* i = std::get_if<std::int32_t>(&e.value)) all[e.key] = *i;
        return all;
    }
};

// The game's scenes, with the grant object they hold.
struct Grants : support::GameScenesTest {
    // Read afresh on each call, because opening another scene brings another grant object. It is
    // dereferenced unchecked, so openScene has to come first.
    AdRewardedVideo& grant() { return *AdRewardedVideo::Instance; }
    void openScene(int index) {
        open(index);
        // Two frames let the scene's components start, so that the instance is set. A failed
        // ASSERT leaves this helper only; the test itself runs on.
        frames(2);
        ASSERT_TRUE(AdRewardedVideo::Instance) << "scene " << index << " has no grant object";
    }
    // Sets the index on the grant object directly, unlike the helper of the same name above, so
    // the scene tests need no button to choose a reward.
    void watch(int index) {
        grant().Index = index;
        grant().RewardAfterAd();
    }
    int stored(const char* key, int fallback = 0) { return store->getInt(key, fallback); }
};

} // namespace

TEST_F(Grant, EachStoreOnlyIndexPaysItsKeyAndNothingElse) {
    struct Case {
        int index;
        const char* key;
        int before, after;
    };
    // Index 0 adds the stored rewardAdding, so 40 becomes 55. The other rows add one, and an
    // amount already at INT_MAX stays there.
    const Case cases[] = {
        {0, "newLevelReward", 40, 55}, // the level's reward of 15 once more
        {4, "HammerCount", 2, 3},
        {7, "HurdleCount", 0, 1},
        {9, "heliPowerup", 4, 5},
        {9, "heliPowerup", INT_MAX, INT_MAX}, // an edited store does not wrap round
    };
    for (const Case& c : cases) {
        // The store is emptied for each case so that keys of the one before cannot hide a missing
        // or an extra write.
        store->deleteAll();
        store->setInt("rewardAdding", 15);
        store->setInt(c.key, c.before);
        // The expected store is the one before the grant with a single key changed. rewardAdding
        // is already in the snapshot, so it has to come through untouched as well.
        std::map<std::string, int> want = everything();
        want[c.key] = c.after;
        watch(c.index);
        EXPECT_EQ(everything(), want) << "index " << c.index;
        EXPECT_TRUE(grant.object().activeSelf());
    }
}

TEST_F(Grant, IndexesOutsideTheTableAndRowsWithoutTheirSceneGrantNothing) {
    // These values would give a wrong grant something to change: an index treated as 0, for
    // example, would turn 70 into 75.
    store->setInt("newLevelReward", 70);
    store->setInt("rewardAdding", 5);
    store->setInt("ThirdRewardUnlocked", 0);
    const std::map<std::string, int> before = everything();
    // 1, 2, 3 and 8 reach the swipe or tap scene's objects, of which this world has none.
    for (int index : {-1, 11, INT_MIN, INT_MAX, 1, 2, 3, 8}) {
        watch(index);
        EXPECT_EQ(everything(), before) << "index " << index;
    }
    // An index off the table leaves a line in the log, so a wrongly set button can be traced
    // although nothing was paid.
    EXPECT_TRUE(logs.contains("rewarded grant: no reward has index 11"));
}

TEST_F(Grant, ASecondAdvertWithoutANewIndexRepeatsTheGrant) {
    watch(4);
    // No index is stored between the two grants, so the second one pays from the index kept by the
    // first, and the hammers go from 0 to 1 to 2.
    grant.RewardAfterAd();
    EXPECT_EQ(store->getInt("HammerCount"), 2);
    EXPECT_EQ(grant.Index, 4) << "kept after the grant";
}

TEST_F(Grant, ProgressClaimsPayEveryUnlockedRewardAndClearItsFlag) {
    store->setInt("FirstRewardUnlocked", 1);
    store->setInt("SecondRewardUnlocked", 1);
    store->setInt("FifthRewardUnlocked", 2); // not 1: not a claim
    store->setInt("HurdleCount", 1);
    // The first two flags are at 1. Together they take the hurdles from 1 to 3 and the hammers
    // from 0 to 2, and both are set back to 0.
    watch(6);
    EXPECT_EQ(store->getInt("HurdleCount"), 3);
    EXPECT_EQ(store->getInt("HammerCount"), 2);
    EXPECT_EQ(store->getInt("FirstRewardUnlocked"), 0);
    EXPECT_EQ(store->getInt("SecondRewardUnlocked"), 0);
    EXPECT_EQ(store->getInt("FifthRewardUnlocked"), 2);
    // The claimed flags are 0 now and the fifth is still 2, so the same call finds nothing to pay.
    grant.RewardAfterAd();
    EXPECT_EQ(store->getInt("HurdleCount"), 3) << "a claim is paid once";
    EXPECT_EQ(store->getInt("HammerCount"), 2);

    store->setInt("FourthRewardUnlocked", 1);
    // Writing 1 over the 2 makes the fifth reward a claim at last. With the fourth it takes the
    // hammers from 2 to 6.
    store->setInt("FifthRewardUnlocked", 1);
    grant.RewardAfterAd();
    EXPECT_EQ(store->getInt("HammerCount"), 6);
}

TEST_F(Grant, TheDailyDoubleAddsAHundredSaysTwoHundredAndHidesTheGrantObject) {
    auto& text = engine.world().createObject("Text").addComponent<engine::ui::Text>();
    grant.DailyRewardRewardPanelText = &text;
    store->setInt("newLevelReward", 100); // the day's prize, already paid
    watch(10);
    EXPECT_EQ(store->getInt("newLevelReward"), 200);
    EXPECT_EQ(text.text, "You Got 200 Coins");
    // The object is switched off once the panel text has been written. That does not stop later
    // grants, since a direct method call works on an inactive object too.
    EXPECT_FALSE(grant.object().activeSelf());
    // Still reachable: the buttons call it directly.
    watch(4);
    EXPECT_EQ(store->getInt("HammerCount"), 1);
}

TEST_F(Grant, SetIndexWithoutAGrantObjectDoesNothingAndTheFirstObjectStaysTheInstance) {
    // Created after the fixture's grant object, so it must leave the instance alone, and the
    // button's index must not reach it.
    auto& second = engine.world().createObject("Second").addComponent<AdRewardedVideo>();
    EXPECT_EQ(AdRewardedVideo::Instance.get(), &grant);
    button.SetIndex(7);
    EXPECT_EQ(grant.Index, 7);
    EXPECT_EQ(second.Index, 0);
    engine.world().destroy(grant.object());
    // The frame lets the destruction finish. The second object is still alive but does not step in
    // as the instance, so its index stays 0.
    frames(1);
    button.SetIndex(3); // no live instance: nothing, and no crash
    EXPECT_EQ(second.Index, 0);
}

TEST_F(Grants, ThePacksSelectedInTheShopUnlockTogether) {
    store->setInt("ThingsForOnce", 2);
    store->setInt("newLevelReward", 50); // less than the trail pack's 100: nothing charged
    openScene(content::kMainMenuIndex);
    press("Canvas/MainMenuPanel/Store");
    engine::Object& video = at("Canvas/StorePanel/PurchaseWithVideo");
    // The panel is opened by hand, so that finding it closed after the grant shows that the grant
    // closed it.
    video.setActive(true);
    watch(5); // both selections at 0, as on a fresh install
    EXPECT_EQ(stored("FirstVariationUnlock"), 1);
    EXPECT_EQ(stored("FirstParticleUnlock"), 1);
    EXPECT_EQ(stored("particlesWithAd1"), 1);
    EXPECT_EQ(stored("SecondParticleUnlock"), 0);
    EXPECT_FALSE(video.activeSelf());
    EXPECT_EQ(stored("newLevelReward"), 50);

    // Plane pack 3 also needs its video; the repeated selection then buys it when the coins allow.
    store->setInt("newLevelReward", 1000);
    store->setInt("LOCKEDSELECTEDPLANESPACK", 2);
    store->setInt("LOCKEDSELECTEDPARTICLESSPACK", 3);
    watch(5);
    EXPECT_EQ(stored("ThirdVariationUnlock"), 1);
    EXPECT_EQ(stored("planeWithAd1"), 1);
    EXPECT_EQ(stored("FourthParticleUnlock"), 1);
    EXPECT_EQ(stored("particlesWithAd4"), 1);
    // Here the coins are enough, so the same grant also buys: 300 for the plane pack and 100 for
    // the trail pack leave 600. The first round, with 50 coins, unlocked without a charge.
    EXPECT_EQ(stored("newLevelReward"), 1000 - 300 - 100);
}

TEST_F(Grants, WhileTheBonusLevelIsUnwonEveryProgressClaimOpensItAgain) {
    store->setInt("CurrentLevel", 14);
    store->setInt("ThirdRewardUnlocked", 1);
    openScene(content::kGamePlayIndex);
    for (int round = 0; round < 2; ++round) {
        // The claim moves CurrentLevel to 44, so it is put back to 14 for the second round to
        // start from the same place as the first.
        store->setInt("CurrentLevel", 14);
        watch(6);
        // The loading screen and the new level number are checked before a frame runs, so both are
        // set inside the grant. The two frames after that complete the reload of the scene.
        EXPECT_TRUE(shown("Canvas/Loading")) << "round " << round;
        EXPECT_EQ(stored("CurrentLevel"), 44);
        frames(2);
        EXPECT_EQ(scene(), "GamePlay");
        EXPECT_EQ(stored("ThirdRewardUnlocked"), 1) << "cleared only by winning the bonus level";
        EXPECT_EQ(text("Canvas/InGame/LevelText"), "Bonus Level");
    }
}

TEST_F(Grants, SwipeRowsReachTheLevelsObjects) {
    // These keys are read when the scene opens, so they are stored before it. The level in play is
    // also the last unlocked one, which is what lets the skip at the end move both numbers.
    store->setInt("IsFirstTime", 1);
    store->setInt("CurrentLevel", 3);
    store->setInt("LastUnlockedLevel", 3);
    openScene(content::kGamePlayIndex);
    watch(1);
    EXPECT_EQ(stored("YesKiddy"), 1);

    store->setInt("HurdleCount", 0);
    engine::Object& offer = at("Canvas/HurdleOffer");
    // The offer is opened by hand so that its closing can be seen. The grant must also refresh the
    // count on the badge at once, as no frame runs in between.
    offer.setActive(true);
    watch(3);
    EXPECT_EQ(stored("HurdleCount"), 1);
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_EQ(text("Canvas/InGame/Hurdles/Badge/Count"), "1");

    // The level's coins doubled: its button goes and the panel's total follows.
    store->setInt("rewardAdding", 20);
    store->setInt("newLevelReward", 20);
    watch(0);
    EXPECT_EQ(stored("newLevelReward"), 40);
    EXPECT_FALSE(at("Canvas/LevelComplete/Box/DoubleReward").activeSelf());
    EXPECT_EQ(text("Canvas/LevelComplete/Box/Total"), "40");

    watch(2); // the level skipped as if won
    EXPECT_TRUE(shown("Canvas/Loading"));
    // The skip shows the loading screen at once but finishes the level later, so the stored
    // numbers are read after 1.5 seconds.
    seconds(1.5);
    EXPECT_EQ(stored("CurrentLevel"), 4);
    EXPECT_EQ(stored("LastUnlockedLevel"), 4);
}

TEST_F(Grants, TheTapSkipGoesToTheNextLevelAfterATenthOfASecond) {
    store->setInt("levelNo", 0);
    openScene(content::kTapModeIndex);
    // The coins are read after the scene has opened, so that the difference comes from the skip
    // alone.
    const int coins = stored("newLevelReward");
    watch(8);
    // Nothing is stored in the call itself. The level number changes after the short delay, which
    // 0.2 seconds covers.
    EXPECT_EQ(stored("levelNo"), 0);
    seconds(0.2);
    EXPECT_EQ(stored("levelNo"), 1);
    EXPECT_GT(stored("newLevelReward"), coins) << "a first-time skip pays as a win";
}

// Each rewarded button stores its own index and hands the scene's grant object to the advertising
// manager, whatever index was stored before.
TEST_F(Grants, EveryRewardedButtonStoresItsIndexThenAsksForTheAdvert) {
    struct Button {
        int scene;
        const char* path;
        int index;
    };
    const Button buttons[] = {
        {content::kGamePlayIndex, "Canvas/LevelComplete/Box/DoubleReward", 0},
        {content::kGamePlayIndex, "Canvas/Paused/Box/MeetKiddy", 1},
        {content::kGamePlayIndex, "Canvas/Paused/Box/SkipLevel", 2},
        {content::kGamePlayIndex, "Canvas/LevelFail/Box/SkipLevel", 2},
        {content::kGamePlayIndex, "Canvas/HurdleOffer/Box/WatchVideo", 3},
        {content::kGamePlayIndex, "Canvas/UseHammerPower/Box/WatchVideo", 4},
        {content::kGamePlayIndex, "Canvas/StorePanel/PurchaseWithVideo/Box/Watch", 5},
        {content::kGamePlayIndex, "Canvas/LevelComplete/RewardPanel/Box/Claim", 6},
        {content::kMainMenuIndex, "Canvas/ShopPanel/Box/Hammer", 4},
        {content::kMainMenuIndex, "Canvas/ShopPanel/Box/Hurdle", 7},
        {content::kMainMenuIndex, "Canvas/StorePanel/PurchaseWithVideo/Box/Watch", 5},
        {content::kMainMenuIndex, "Canvas/DailyReward/Box/Double", 10},
        {content::kTapModeIndex, "Canvas/LosePanel/Box/SkipLevel", 8},
        {content::kTapModeIndex, "Canvas/PausePanel/Box/SkipLevel", 8},
        {content::kTapModeIndex, "Canvas/InGame/HelicopterAd", 9},
    };
    engine::Object& adverts = engine.world().createObject("Adverts");
    // The loop opens three scenes, and the manager has to outlive each change to go on recording
    // requests.
    adverts.dontDestroyOnLoad();
    auto& manager = adverts.addComponent<ads::AdsManager>();
    int scene = -1;
    for (const Button& b : buttons) {
        // The table is grouped by scene, so a scene is opened only when the row's scene changes.
        // Starting from -1 makes the first row open one.
        if (b.scene != scene) openScene(scene = b.scene);
        // No button stores -5, so a button that fails to write its index cannot pass on a value
        // left by the row before. The recorded target is cleared for the same reason.
        grant().Index = -5;
        manager.lastGrantTarget = nullptr;
        engine::Object& o = at(b.path);
        // Every object from the button up to the root is switched on, because a closed panel above
        // would leave the button inactive in the hierarchy.
        for (engine::Object* up = &o; up;
             up = up->transform().parent() ? &up->transform().parent()->object() : nullptr)
            up->setActive(true);
        press(b.path);
        EXPECT_EQ(grant().Index, b.index) << b.path;
        EXPECT_EQ(manager.lastGrantTarget.get(), &grant()) << b.path;
    }
}

// Through the game's own advertising manager over the recording service: each show operation asks its
// own kind of advert, and the grant is paid on the impression of a shown advert, once.
TEST_F(Grant, ShowOperationsAskTheirAdvertsAndTheImpressionPaysOnce) {
    content::makeAdsManager(engine);
    frames(1);
    engine::Adverts& service = engine::adverts(engine);
    button.SetIndex(4);
    grant.Show_RewardedInterstitial_Video();
    EXPECT_TRUE(service.recording()->askedFor(engine::AdvertKind::RewardedInterstitial));
    // The frame above has already started the first loads, so what is recorded as asked for is the
    // show request and not the load.
    EXPECT_FALSE(service.recording()->askedFor(engine::AdvertKind::Rewarded));
    grant.ShowRewardedVideo();
    frames(1);
    EXPECT_TRUE(service.recording()->askedFor(engine::AdvertKind::Rewarded));
    EXPECT_EQ(store->getInt("HammerCount"), 0) << "none was loaded: nothing is paid";

    ASSERT_TRUE(service.scriptLoad(engine::AdvertKind::Rewarded, true).ok);
    frames(1);
    // A new request is needed: the earlier one found nothing loaded and was not kept for later.
    grant.ShowRewardedVideo();
    frames(1);
    ASSERT_TRUE(service.scriptShow().ok);
    frames(1);
    ASSERT_TRUE(service.scriptShow().ok); // reported again
    frames(1);
    // The impression was reported twice, yet the hammers went up by one.
    EXPECT_EQ(store->getInt("HammerCount"), 1);
}
