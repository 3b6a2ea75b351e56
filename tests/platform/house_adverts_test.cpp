// The house adverts: the fill setting, a full-screen card with its countdown and close button, the
// impression and the reward, and banners drawn only while shown and filled.
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/services/adverts.h"
#include "platform/services/house_adverts.h"
#include "platform/standard_systems.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// Gives each test a fresh engine with the standard systems and an empty event log. A test calls
// use() first to install the backend, passes listener() to the service, then runs seconds() so
// that loads, countdowns and events can happen before it reads the log.
struct HouseAdvertsTest : ::testing::Test {
    Engine engine;
    // Kept in arrival order with the advert's id beside the type, so one log serves several
    // adverts at once.
    std::vector<std::pair<AdvertId, AdvertEventType>> events;

    HouseAdvertsTest() { installStandardSystems(engine); }
    // Calling it again in the middle of a test swaps the backend and its fill setting, while the
    // Adverts service and references to it stay the same. An empty {} gives the default setting,
    // under which the requests in these tests fill.
    void use(HouseFill fill) {
        HouseAdverts::Options o;
        o.fill = fill;
        o.loadSeconds = 0.5f;
        o.countdownSeconds = 5;
        // The card maker ignores the advert's kind and numbers its titles, so cards differ by
        // their number alone.
        adverts(engine).setBackend(std::make_unique<HouseAdverts>(
            [](AdvertKind, int n) { return HouseCard{"Card " + std::to_string(n), "caption", "", "", "Play now", {}, {}}; }, o));
    }
    // The closure writes into this fixture and keeps the event's type alone; anything else the
    // event carries is dropped.
    AdvertListener listener() {
        return [this](AdvertId id, const AdvertEvent& e) { events.emplace_back(id, e.type); };
    }
    // Matches the id and the type together, so the same event from another advert does not count.
    bool saw(AdvertId id, AdvertEventType type) const {
        return std::count(events.begin(), events.end(), std::make_pair(id, type)) > 0;
    }
    // Counts over all adverts in the log, whatever their id.
    int count(AdvertEventType type) const {
        return int(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.second == type; }));
    }
    // Runs whole frames of 1/60 s. Adding 0.5 rounds instead of truncating, so a float product
    // just under a whole number loses no frame: 5.1 s gives 306 frames.
    void seconds(float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.frame(1.0f / 60);
    }
};

TEST(HouseFillSetting, ReadsItsThreeFormsAndRefusesTheRest) {
    EXPECT_EQ(HouseFill::parse("always")->mode, HouseFill::Mode::Always);
    EXPECT_EQ(HouseFill::parse("never")->mode, HouseFill::Mode::Never);
    auto third = HouseFill::parse("fail every 3");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->text(), "fail every 3");
    // Requests are numbered from 1 and the multiples of three go unfilled: 1, 2 and 4 fill, 3 and
    // 6 do not.
    EXPECT_EQ((std::vector<bool>{third->fills(1), third->fills(2), third->fills(3), third->fills(4), third->fills(6)}),
              (std::vector<bool>{true, true, false, true, false}));
    // The last entry differs from a valid setting by a trailing space alone, so the text has to
    // match to its end.
    for (const char* bad : {"", "sometimes", "fail every 1", "fail every 1001", "fail every x", "fail every 3 "}) {
        // Declared inside the loop so that a reason left by an earlier input cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(HouseFill::parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

TEST_F(HouseAdvertsTest, RewardedCardCountsDownThenClosesAndPaysItsImpressionOnce) {
    use({});
    Adverts& service = adverts(engine);
    // The id comes back at once, but the advert can be shown only after the 0.5 s load has passed
    // in frames.
    AdvertId id = service.load(AdvertFormat::Rewarded, kHouseTestFullScreenUnit, listener());
    seconds(0.3f);
    EXPECT_FALSE(service.canShow(id)) << "a full-screen advert takes a moment to load";
    // Brings the total to 0.6 s, past the load time; the first 0.3 s was short of it.
    seconds(0.3f);
    ASSERT_TRUE(service.canShow(id));
    ASSERT_TRUE(service.show(id));
    seconds(0.1f);
    ASSERT_TRUE(engine.world().find(HouseAdverts::kFullScreenObject));
    EXPECT_TRUE(saw(id, AdvertEventType::FullScreenOpened));
    EXPECT_TRUE(saw(id, AdvertEventType::ImpressionRecorded)) << "the impression counts as the card opens";
    // The label shows the seconds left rounded up: 4.9 s left reads "5", and after three more
    // seconds 1.9 s left reads "2".
    EXPECT_EQ(ui::findText(engine.world(), "HouseAdvert/Countdown/Seconds")->text, "5");
    // The countdown checked further down still moves while this flag is set, so it must not depend
    // on held time.
    EXPECT_TRUE(engine.time().held);
    // The lookup already finds the button during the countdown; what changes at the end is whether
    // it can be pressed.
    EXPECT_FALSE(ui::findButton(engine.world(), "HouseAdvert/Close")->isInteractable())
        << "no close button before the countdown";

    // The back action belongs to the advert while it is up: the screen beneath never sees it.
    int backs = 0;
    engine.backRequested().subscribe([&backs] { ++backs; });
    // Asked 0.1 s into the countdown. The request is swallowed and not kept for later: the card is
    // still up at 3.1 s, and its close button is still there at 5.1 s.
    engine.requestBack();
    seconds(3);
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(engine.world().find(HouseAdverts::kFullScreenObject));
    EXPECT_EQ(ui::findText(engine.world(), "HouseAdvert/Countdown/Seconds")->text, "2");
    EXPECT_FALSE(saw(id, AdvertEventType::UserEarnedReward));
    // Reaches 5.1 s, just past the five-second countdown. The reward is earned at that point,
    // while the card is still open, and does not wait for it to be closed.
    seconds(2);
    EXPECT_TRUE(saw(id, AdvertEventType::UserEarnedReward));
    ui::Button* close = ui::findButton(engine.world(), "HouseAdvert/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isInteractable());
    // The card itself is the advertiser's link: a press is reported, nothing more.
    ui::findButton(engine.world(), "HouseAdvert/Card")->click();
    // The card is pressed before this, while it still exists. The close pointer must not be used
    // after the next frames, which take the card out of the world.
    close->click();
    seconds(0.1f);
    EXPECT_TRUE(saw(id, AdvertEventType::Clicked));
    EXPECT_TRUE(saw(id, AdvertEventType::FullScreenClosed));
    EXPECT_EQ(engine.world().find(HouseAdverts::kFullScreenObject), nullptr);
    EXPECT_FALSE(engine.time().held);
    EXPECT_EQ(count(AdvertEventType::ImpressionRecorded), 1);
    // A second impression report about the same advert goes nowhere.
    service.report(id, {AdvertEventType::ImpressionRecorded});
    // Frames run before the count is read again, so an event delivered late would still be caught.
    seconds(0.1f);
    EXPECT_EQ(count(AdvertEventType::ImpressionRecorded), 1);
    // Showing once uses the id up; another showing needs a new load.
    EXPECT_FALSE(service.show(id)) << "a shown advert is spent";
}

TEST_F(HouseAdvertsTest, BackClosesTheCardOnceItsCloseButtonIsOffered) {
    use({});
    Adverts& service = adverts(engine);
    AdvertId id = service.load(AdvertFormat::Interstitial, "unit", listener());
    seconds(1);
    ASSERT_TRUE(service.show(id));
    // Passes the five-second countdown, after which a back request closes the card without any
    // press on its button.
    seconds(5.1f);
    engine.requestBack();
    seconds(0.1f);
    EXPECT_TRUE(saw(id, AdvertEventType::FullScreenClosed));
    EXPECT_FALSE(service.fullScreenShowing());
}

TEST_F(HouseAdvertsTest, FailEveryNthRequestLetsTheOthersFill) {
    use(*HouseFill::parse("fail every 2"));
    Adverts& service = adverts(engine);
    std::vector<AdvertId> ids;
    // The backend numbers requests in the order of these calls, so ids[1] and ids[3] are requests
    // 2 and 4, the ones that fail.
    for (int i = 0; i < 4; ++i) ids.push_back(service.load(AdvertFormat::Interstitial, "unit", listener()));
    seconds(1);
    EXPECT_EQ((std::vector<bool>{service.canShow(ids[0]), service.canShow(ids[1]), service.canShow(ids[2]),
                                 service.canShow(ids[3])}),
              (std::vector<bool>{true, false, true, false}));
    // An unfilled request is also reported to its listener, besides canShow() staying false.
    EXPECT_TRUE(saw(ids[1], AdvertEventType::FailedToLoad));
}

TEST_F(HouseAdvertsTest, BannersAreDrawnWhileShownAndFilledAndCountOneImpression) {
    use(*HouseFill::parse("never"));
    Adverts& service = adverts(engine);
    AdvertId empty = service.createBanner(BannerPlacement::Centre, "unit", listener());
    service.loadBanner(empty);
    // The view is asked to show, so the missing object below comes from the lack of fill and not
    // from being hidden.
    service.setBannerVisible(empty, true);
    // Banners do not wait for the 0.5 s load time: the failure arrives within 0.2 s, and the
    // filled banner below is drawn within 0.2 s as well.
    seconds(0.2f);
    EXPECT_EQ(engine.world().find(HouseAdverts::kCentreBannerObject), nullptr) << "an unfilled view draws nothing";
    EXPECT_TRUE(saw(empty, AdvertEventType::FailedToLoad));

    use({});
    AdvertId bottom = service.createBanner(BannerPlacement::Bottom, "unit", listener());
    service.loadBanner(bottom);
    service.setBannerVisible(bottom, false);
    seconds(0.1f);
    EXPECT_EQ(engine.world().find(HouseAdverts::kBottomBannerObject), nullptr) << "hidden until shown";
    service.setBannerVisible(bottom, true);
    seconds(0.1f);
    EXPECT_NE(engine.world().find(HouseAdverts::kBottomBannerObject), nullptr);
    // Hiding removes the banner's object from the world instead of making it invisible, and
    // showing it again brings the object back without another loadBanner().
    service.setBannerVisible(bottom, false);
    seconds(0.1f);
    EXPECT_EQ(engine.world().find(HouseAdverts::kBottomBannerObject), nullptr);
    service.setBannerVisible(bottom, true);
    seconds(0.1f);
    EXPECT_NE(engine.world().find(HouseAdverts::kBottomBannerObject), nullptr);
    // Covers both banners: the unfilled one adds nothing, and the second showing of the filled one
    // is not counted again.
    EXPECT_EQ(count(AdvertEventType::ImpressionRecorded), 1);
    // Destroyed while visible, so its object has to go without a hide call first.
    service.destroy(bottom);
    seconds(0.1f);
    EXPECT_EQ(engine.world().find(HouseAdverts::kBottomBannerObject), nullptr);
}

TEST(AudioPause, HoldsPlayingVoicesSilentAndStartsNothingNewUntilUnpaused) {
    Engine engine;
    installStandardSystems(engine);
    AudioSystem& audio = engine.system<AudioSystem>();
    RecordingAudioBackend* device = audio.recordingBackend();
    ASSERT_NE(device, nullptr);
    AudioClipData data;
    data.sampleRate = 1000;
    data.channels = 1;
    data.samples.assign(2000, 0.25f);
    // At 1000 samples a second, 2000 mono samples last two seconds, longer than the pause tested
    // here.
    AudioClipPtr clip = AudioClip::fromData("hum", std::move(data));
    Object& o = engine.world().createObject("Speaker");
    auto& source = o.addComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.play();
    engine.frame(1.0f / 60);
    // Taken after one frame of playing, as the position the pause has to keep.
    const float before = source.time();
    audio.setPaused(true);
    // Half a second of frames, enough for a running voice to move visibly.
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    EXPECT_FLOAT_EQ(source.time(), before);
    EXPECT_TRUE(source.isPlaying());
    // The recording device looks settings up by the clip's name. The voice is still known there
    // and is held at zero volume.
    EXPECT_EQ(device->lastSettings("hum").volume, 0.0f);
    auto& other = engine.world().createObject("Other").addComponent<AudioSource>();
    other.clip = clip;
    other.play();
    // Play during a pause is refused for a new source, while the one already playing keeps its
    // playing state.
    EXPECT_FALSE(other.isPlaying());
    audio.setPaused(false);
    engine.frame(1.0f / 60);
    EXPECT_GT(source.time(), before);
}

} // namespace
