// The advertising layer's single object, through which every advert is asked for. Callers look it up
// through `instance` and skip their advert when it is absent, which it is until a scene holds one.
// For now it only notes and logs the requests; the adverts themselves come with the advertising layer.
#pragma once

#include "ads/reward_target.h"
#include "platform/core/component.h"

namespace ads {

class AdsManager : public engine::Component {
    HX_COMPONENT(AdsManager)
  public:
    static engine::Ref<AdsManager> instance;

    void awake() override;
    void visit(engine::FieldVisitor& v) override;

    // A full-screen interstitial: shown when one is loaded, else a load starts for the next request.
    void showInterstitial();
    // The full-width banner at the bottom of the screen.
    void showAdaptiveBanner();
    // A rewarded video whose grant is the reward index given (5 unlocks the pack last pressed in the
    // shop, 6 claims the reward bar's unlocked reward).
    static constexpr int kPackUnlockReward = 5;
    static constexpr int kProgressReward = 6;
    void showRewardedVideo(int rewardIndex);
    // A rewarded (or rewarded-interstitial) advert whose grant goes to `grant` once its impression is
    // recorded. For now the target is only remembered.
    void showRewardedAd(RewardTarget& grant);
    void showRewardedInterstitialAd(RewardTarget& grant);
    engine::Ref<RewardTarget> lastGrantTarget;

    int interstitialRequests = 0;
    int adaptiveBannerRequests = 0;
    int rewardedRequests = 0;
    int lastRewardIndex = -1;
};

} // namespace ads
