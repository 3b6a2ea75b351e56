// A panel that keeps the centre banner away: shown over a panel whose big-banner switch is on, it
// switches that off, so the centre banner goes and the bottom one returns.
#include "ads/ads_manager.h"
#include "ads/banners.h"
#include "ads/big_banner_ad.h"
#include "ambient/on_enable_disable.h"
#include "content/ads_setup.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "store/stored.h"
#include "support/game_fixture.h"

namespace {

struct KeepBannerAway : support::GameTest {
    ads::AdsManager* manager = nullptr;
    KeepBannerAway() {
        manager = &content::makeAdsManager(engine);
        frames(1);
        store::setInt(store::keys::CurrentLevel, 3);
        manager->showAdaptiveBanner();
    }
};

// The reward panel is a child of LevelComplete, so hiding LevelComplete itself would hide the
// reward too. What goes off is the BigBannerAd component, which is why the test looks at
// big.enabled().
TEST_F(KeepBannerAway, ShownOverABigBannerPanelItSwapsBackToTheBottomBanner) {
    engine::Object& complete = engine.world().createObject("LevelComplete");
    auto& big = complete.addComponent<ads::BigBannerAd>();
    engine::Object& reward = engine.world().createObject("RewardPanel", &complete.transform());
    // Hidden before the component is added, so ToDiable is already set when the panel is first
    // shown.
    reward.setActive(false);
    reward.addComponent<Game::OnEnableDisable>().ToDiable = &complete;
    // The big banner comes up some time after its panel; the assert makes sure it is really there
    // before the swap is tried.
    seconds(1.1);
    ASSERT_TRUE(manager->bigBanner()->isShown());
    reward.setActive(true);
    // No frame runs between setActive and these checks, so the swap has to happen within the call.
    EXPECT_FALSE(big.enabled());
    EXPECT_FALSE(manager->bigBanner()->isShown());
    EXPECT_TRUE(manager->adaptiveBanner()->isShown());
    reward.setActive(false);
    seconds(1.1);
    EXPECT_FALSE(manager->bigBanner()->isShown()) << "hiding it does not bring the big banner back";
}

TEST_F(KeepBannerAway, ShownBeforeTheBigBannerCameUpItNeverComes) {
    engine::Object& complete = engine.world().createObject("LevelComplete");
    complete.addComponent<ads::BigBannerAd>();
    engine::Object& reward = engine.world().createObject("RewardPanel");
    reward.setActive(false);
    reward.addComponent<Game::OnEnableDisable>().ToDiable = &complete;
    seconds(0.5);
    reward.setActive(true);
    seconds(1);
    EXPECT_FALSE(manager->bigBanner()->isShown());
    EXPECT_TRUE(manager->adaptiveBanner()->isShown());
}

// Plain has no BigBannerAd and B's ToDiable is never set. Showing either panel must get through
// without a target to switch and leave the bottom banner up.
TEST_F(KeepBannerAway, ATargetWithoutTheSwitchOrNoTargetIsLeftAlone) {
    engine::Object& plain = engine.world().createObject("Plain");
    engine::Object& a = engine.world().createObject("A");
    a.setActive(false);
    a.addComponent<Game::OnEnableDisable>().ToDiable = &plain;
    engine::Object& b = engine.world().createObject("B");
    b.setActive(false);
    b.addComponent<Game::OnEnableDisable>();
    a.setActive(true);
    b.setActive(true);
    frames(1);
    EXPECT_TRUE(manager->adaptiveBanner()->isShown());
}

} // namespace
