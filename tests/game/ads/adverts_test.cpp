// The advertising manager and its controllers over the recording advert service: what a request shows
// or loads, when a grant is paid, the banners' swaps, the interstitial rule and the game paused under
// a full-screen advert.
#include "ads/ads_manager.h"
#include "ads/big_banner_ad.h"
#include "ads/interstitial_ad_new.h"
#include "content/ads_setup.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/media/audio_system.h"
#include "platform/services/adverts.h"
#include "platform/services/house_adverts.h"
#include "store/data.h"
#include "store/stored.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::AdvertEventType;
using engine::AdvertKind;
using engine::AdvertState;

// Stands in for the object that receives a reward. It counts the payments instead of setting a
// flag, so a test can tell one payment from two.
struct Grant : ads::RewardTarget {
    HX_COMPONENT(Grant)
  public:
    int grants = 0;
    void RewardAfterAd() override { ++grants; }
};

// Each test gets the manager as the game's own content setup builds it, plus a target to pay.
// Tests make requests through the manager, then play the advert network's part with the service's
// script calls, and read the outcome from the controllers, the service or the log.
struct AdvertsTest : support::GameTest {
    ads::AdsManager* manager = nullptr;
    Grant* grant = nullptr;

    AdvertsTest() {
        manager = &content::makeAdsManager(engine);
        grant = &engine.world().createObject("Grant").addComponent<Grant>();
        frames(1); // the controllers start their first loads
    }
    engine::Adverts& service() { return engine::adverts(engine); }
    engine::RecordingAdverts& recording() { return *service().recording(); }
    // A controller holds just the id of its current advert; the state lives in the service. Look
    // it up again after a close, because the controller then has a different id. The id must be
    // known to the service, as the result is dereferenced.
    const engine::AdvertInfo& advertOf(const ads::AdController& c) { return *service().find(c.advert()); }
    // Runs one frame after a scripted step so that its events reach the controllers before the
    // test looks. A failed ASSERT leaves this helper but not the calling test, which goes on.
    void act(const engine::Adverts::ScriptResult& r) {
        ASSERT_TRUE(r.ok) << r.message;
        frames(1);
    }
};

TEST_F(AdvertsTest, RewardedAdvertPaysOnItsImpressionOnceAndTheNextOneLoadsOnClose) {
    ads::RewardedAdController& rewarded = *manager->rewarded();
    // Nothing ready: the request only keeps the load going, and nothing is paid.
    manager->showRewardedAd(*grant);
    // Two frames are given so that a request wrongly kept for later would have time to open an
    // advert.
    frames(2);
    EXPECT_FALSE(service().fullScreenShowing());
    EXPECT_EQ(advertOf(rewarded).state, AdvertState::Loading);
    EXPECT_TRUE(recording().askedFor(AdvertKind::Rewarded));

    act(service().scriptLoad(AdvertKind::Rewarded, true));
    ASSERT_TRUE(rewarded.isReady());
    manager->showRewardedAd(*grant);
    frames(1);
    EXPECT_TRUE(service().fullScreenShowing());
    EXPECT_EQ(grant->grants, 0) << "nothing is paid before the impression";

    // The scripted show reports the impression, and that is the moment of payment, not the opening
    // of the advert two steps earlier.
    act(service().scriptShow());
    EXPECT_EQ(grant->grants, 1);
    // The same impression reported again (a retry, a replay) pays nothing more.
    act(service().scriptShow());
    // This goes to the controller directly, past the service, so it is the controller itself that
    // must refuse to pay a second time.
    rewarded.handle(rewarded.advert(), {AdvertEventType::ImpressionRecorded});
    EXPECT_EQ(grant->grants, 1);

    // The id is kept before the close, since the controller moves on to a new advert there. The
    // last check needs the old id to send a late event for it.
    const engine::AdvertId shown = rewarded.advert();
    act(service().scriptClose());
    EXPECT_NE(rewarded.advert(), shown);
    EXPECT_EQ(advertOf(rewarded).state, AdvertState::Loading) << "the next advert loads on close";
    // An event of the advert that is gone still pays nothing.
    rewarded.handle(shown, {AdvertEventType::ImpressionRecorded});
    EXPECT_EQ(grant->grants, 1);
}

TEST_F(AdvertsTest, FailedLoadIsRetriedByTheNextRequestAndAnInterstitialPaysNoOne) {
    ads::InterstitialAdController& interstitial = *manager->interstitial();
    // A failed load is not retried in the frame that reports it: the state stays at FailedToLoad
    // until someone asks for the advert.
    act(service().scriptLoad(AdvertKind::Interstitial, false));
    EXPECT_EQ(advertOf(interstitial).state, AdvertState::FailedToLoad);
    EXPECT_TRUE(logs.contains("Interstitial ad failed to load an ad with error : "));
    // With nothing ready this request turns into a new load and shows nothing, which is why a
    // second request is needed once the load has succeeded.
    manager->showInterstitial();
    EXPECT_EQ(advertOf(interstitial).state, AdvertState::Loading);
    act(service().scriptLoad(AdvertKind::Interstitial, true));
    manager->showInterstitial();
    frames(1);
    act(service().scriptShow());
    EXPECT_EQ(grant->grants, 0);
    EXPECT_TRUE(recording().askedFor(AdvertKind::Interstitial));
}

TEST_F(AdvertsTest, LoadedIndicatorShowsWhenReadyAndHidesAfterEveryRequest) {
    engine::Object& indicator = engine.world().createObject("Ready");
    // The indicator starts hidden, so finding it active later proves that the load switched it on.
    indicator.setActive(false);
    manager->rewardedInterstitial()->AdLoadedStatus = &indicator;
    act(service().scriptLoad(AdvertKind::RewardedInterstitial, true));
    EXPECT_TRUE(indicator.activeSelf());
    manager->showRewardedInterstitialAd(*grant);
    // No frame has run since the request, so the indicator must be hidden inside the call itself.
    EXPECT_FALSE(indicator.activeSelf());
    frames(1);
    act(service().scriptShow());
    EXPECT_EQ(grant->grants, 1);
}

TEST_F(AdvertsTest, FullScreenAdvertWaitsForTheFingerAndHoldsTheGameStill) {
    act(service().scriptLoad(AdvertKind::Rewarded, true));
    // The finger goes down before the request, so the advert becomes due in the middle of a touch.
    engine.input().pushTouch(0, engine::TouchPhase::Began, {500, 500});
    frames(1);
    manager->showRewardedAd(*grant);
    frames(3);
    EXPECT_EQ(engine.time().timeScale, 1.0f) << "a swipe in progress is not cut short";
    // The script has no advert on screen to report an impression for, so it refuses. The request
    // is still waiting and is not lost.
    EXPECT_FALSE(service().scriptShow().ok);

    engine.input().pushTouch(0, engine::TouchPhase::Ended, {520, 500});
    frames(2);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    auto& audio = engine.system<engine::AudioSystem>();
    EXPECT_TRUE(audio.paused());
    // Frames go on running under the advert, but game time must not move: after 30 more of them
    // the clock has to read exactly the same.
    const double gameTime = engine.time().time;
    frames(30);
    EXPECT_EQ(engine.time().time, gameTime);

    act(service().scriptShow());
    act(service().scriptClose());
    // Closing the advert has to give back both the time scale and the sound, or the game would
    // stay frozen after it.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(audio.paused());
    frames(2);
    EXPECT_GT(engine.time().time, gameTime);
}

TEST_F(AdvertsTest, BigBannerSwapsWithThePanelButNeverOnTheFirstOrABossLevel) {
    struct Case {
        int level;
        int boss;
        bool big;
    };
    // The big banner needs a level other than 0 and a boss flag of 0. Level 3 with boss 0 passes
    // both; level 0 fails the first condition and level 4 with boss 1 the second.
    for (Case c : {Case{0, 0, false}, Case{3, 0, true}, Case{4, 1, false}}) {
        SCOPED_TRACE("CurrentLevel " + std::to_string(c.level) + ", BossLevel " + std::to_string(c.boss));
        store::setInt(store::keys::CurrentLevel, c.level);
        store::setInt(store::keys::BossLevel, c.boss);
        // The small banner is requested anew in each pass, so that there is a banner to swap out
        // when the panel's second is over.
        manager->showAdaptiveBanner();
        engine::Object& panel = engine.world().createObject("Panel");
        panel.addComponent<ads::BigBannerAd>();
        // 0.9 and then 0.2 seconds put the two checks on either side of the one-second delay, at
        // 0.9 and 1.1.
        seconds(0.9);
        EXPECT_FALSE(manager->bigBanner()->isShown()) << "not before a second";
        seconds(0.2);
        EXPECT_EQ(manager->bigBanner()->isShown(), c.big);
        EXPECT_EQ(manager->adaptiveBanner()->isShown(), !c.big);
        // The swap back is checked without running a frame, so it has to happen while the panel is
        // being switched off. It must also hold for panels that did not bring up the big banner.
        panel.setActive(false);
        EXPECT_FALSE(manager->bigBanner()->isShown());
        EXPECT_TRUE(manager->adaptiveBanner()->isShown()) << "closing the panel always swaps back";
        engine.world().destroy(panel);
        frames(1);
    }
    EXPECT_TRUE(logs.contains("Showing banner view."));
    EXPECT_TRUE(logs.contains("Hiding banner view."));
}

// The panel closes at 0.5 seconds and the check comes at 1.5, well past the delay. Level 3 would
// otherwise get the big banner, so a show still pending after the close would be caught here.
TEST_F(AdvertsTest, PanelClosedWithinItsFirstSecondLeavesTheBigBannerDown) {
    store::setInt(store::keys::CurrentLevel, 3);
    engine::Object& panel = engine.world().createObject("Panel");
    panel.addComponent<ads::BigBannerAd>();
    seconds(0.5);
    panel.setActive(false);
    seconds(1);
    EXPECT_FALSE(manager->bigBanner()->isShown());
}

TEST_F(AdvertsTest, BigBannerLoadsItsUnitAndShowsItsIndicator) {
    // Test mode (the build's setting) asks for the house service's published test unit.
    const engine::AdvertInfo* big = nullptr;
    for (const engine::AdvertInfo* a : service().adverts())
        if (a->kind() == AdvertKind::BigBanner) big = a;
    ASSERT_TRUE(big);
    EXPECT_EQ(big->unit, engine::kHouseTestBannerUnit);
    engine::Object& indicator = engine.world().createObject("Loaded");
    indicator.setActive(false);
    manager->bigBanner()->AdLoadedStatus = &indicator;
    act(service().scriptLoad(AdvertKind::BigBanner, true));
    EXPECT_TRUE(indicator.activeSelf());
    EXPECT_TRUE(logs.contains("Banner view loaded an ad with response : "));
    manager->bigBanner()->DestroyAd();
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_TRUE(logs.contains("Destroying banner view."));
}

TEST(BigBannerUnit, OutsideTestModeTheSettingIsUsed) {
    engine::Engine engine;
    engine.setSettings(std::make_shared<engine::SettingsStore>());
    engine::Object& o = engine.world().createObject("Ads");
    // The object stays inactive while its components are added, so that the test mode and the unit
    // are set before they wake. Switching it on afterwards creates the view with these settings.
    o.setActive(false);
    o.addComponent<ads::AdsManager>().testMode = false;
    o.addComponent<ads::BigBanner>()._adUnitId = "hangarix-studio/centre-banner-01";
    o.setActive(true);
    const auto* view = engine::adverts(engine).adverts().at(0);
    EXPECT_EQ(view->unit, "hangarix-studio/centre-banner-01");
}

TEST_F(AdvertsTest, InterstitialOnEveryThirdLevelOfEitherModeUnlessAdvertsAreRemoved) {
    struct Case {
        int level;
        int tapLevel;
        int removeAds;
        bool shown;
    };
    // CurrentLevel counts from 0, so 2 and 5 are the third and sixth swipe levels. levelNo matches
    // on 3 and 6 themselves, and 0 does not count as a multiple. Either mode is enough: {1, 6}
    // shows through levelNo alone. RemoveAds at 1 turns down a match of both kinds.
    const Case cases[] = {
        {0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, true},  {3, 0, 0, false}, {5, 0, 0, true},
        {0, 3, 0, true},  {1, 6, 0, true},  {0, 4, 0, false}, {2, 0, 1, false}, {0, 3, 1, false},
    };
    for (const Case& c : cases) {
        store::setInt(store::keys::CurrentLevel, c.level);
        store::Data::levelNo(c.tapLevel);
        store::setInt(store::keys::RemoveAds, c.removeAds);
        // The manager's counter runs on through all the cases, so each one is judged by the
        // difference.
        const int before = manager->interstitialRequests;
        engine::Object& button = engine.world().createObject("Next");
        button.addComponent<ads::InterstitialAdNew>().ShowAd();
        EXPECT_EQ(manager->interstitialRequests - before, c.shown ? 1 : 0)
            << "CurrentLevel " << c.level << ", levelNo " << c.tapLevel << ", RemoveAds " << c.removeAds;
        engine.world().destroy(button);
    }
}

TEST_F(AdvertsTest, NextButtonIsHiddenForItsFirstThreeSeconds) {
    engine::Object& panel = engine.world().createObject("WinPanel");
    // The panel is inactive while it is filled, so NextButton is set before the components wake.
    // Opening the panel then starts both buttons together, as in play.
    panel.setActive(false);
    engine::Object& next = engine.world().createObject("Next", &panel.transform());
    next.addComponent<ads::InterstitialAdNew>().NextButton = true;
    engine::Object& plain = engine.world().createObject("Home", &panel.transform());
    plain.addComponent<ads::InterstitialAdNew>();
    panel.setActive(true);
    // The button is already hidden before a frame has run, so it does not flash up when the panel
    // opens.
    EXPECT_FALSE(next.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    // The checks fall at 2.9 and 3.1 seconds. The button's object is inactive all that time, so
    // the wait has to go on while its own object is off.
    seconds(2.9);
    EXPECT_FALSE(next.activeSelf());
    seconds(0.2);
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(AdvertsTest, ManagerSurvivesSceneLoadsAndStaysTheOnlyOne) {
    engine::Object& second = engine.world().createObject("AnotherAds");
    // A later manager must not take over the instance, or callers would lose the controllers that
    // the first one holds.
    second.addComponent<ads::AdsManager>();
    frames(1);
    EXPECT_EQ(ads::AdsManager::instance.get(), manager);
    EXPECT_TRUE(manager->object().survivesSceneChange());
}

} // namespace
