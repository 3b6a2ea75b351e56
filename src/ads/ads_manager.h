// The advertising layer's single object, through which every advert is asked for. It is created with
// the game (content/ads_setup.cpp), survives scene loads, and holds the three full-screen controllers
// and the two banners as components of its own object. Callers look it up through `instance` and skip
// their advert when it is absent.
#pragma once

#include "ads/ad_controller.h"
#include "ads/banners.h"
#include "ads/reward_target.h"
#include "platform/core/component.h"

namespace ads {

class AdsManager : public engine::Component {
    HX_COMPONENT(AdsManager)
  public:
    static engine::Ref<AdsManager> instance;

    // In test mode the big banner asks for the house service's published test unit.
    bool testMode = true;

    void awake() override;
    void visit(engine::FieldVisitor& v) override;

    // A full-screen interstitial: shown when one is loaded, else a load starts for the next request.
    void showInterstitial();
    // The full-width banner at the bottom of the screen.
    void showAdaptiveBanner();
    void hideAdaptiveBanner();
    // The 320 by 100 banner in the centre, over a panel.
    void showBigBanner();
    void hideBigBanner();
    // A rewarded (or rewarded-interstitial) advert whose grant goes to `grant` once its impression is
    // recorded.
    void showRewardedAd(RewardTarget& grant);
    void showRewardedInterstitialAd(RewardTarget& grant);
    engine::Ref<RewardTarget> lastGrantTarget;

    InterstitialAdController* interstitial() const;
    RewardedAdController* rewarded() const;
    RewardedInterstitialAdController* rewardedInterstitial() const;
    AdaptiveBanner* adaptiveBanner() const;
    BigBanner* bigBanner() const;

    int interstitialRequests = 0;
    int adaptiveBannerRequests = 0;
    int rewardedRequests = 0;
};

} // namespace ads
