// The one way a rewarded advert pays out: a button stores the reward index here (SetRewardedIndexing),
// another asks for the advert, and when the advert's impression is recorded the advertising layer calls
// RewardAfterAd(), which grants what the index names. The index is kept after a grant, so an advert
// asked for without a new index grants the same again.
#pragma once

#include "ads/reward_target.h"
#include "platform/core/event.h"
#include "platform/ui/text.h"

namespace ads {

class AdRewardedVideo : public RewardTarget {
    HX_COMPONENT(AdRewardedVideo)
  public:
    static engine::Ref<AdRewardedVideo> Instance;

    // What each index grants.
    enum Reward : int {
        DoubleLevelReward = 0,
        MeetKiddy = 1,
        SkipSwipeLevel = 2,
        HurdleFromOffer = 3,
        Hammer = 4,
        PackUnlock = 5,
        ProgressClaims = 6,
        Hurdle = 7,
        SkipTapLevel = 8,
        Helicopter = 9,
        DoubleDailyReward = 10,
    };
    static constexpr int kDailyDoubleCoins = 100;
    static constexpr const char* kDailyDoubleText = "You Got 200 Coins";
    static constexpr int kBonusLevel = 44;
    static constexpr float kTapSkipDelaySeconds = 0.1f;

    int Index = 0;
    engine::ObjectRef rewardPanel;
    bool isRewardDouble = false;
    engine::Ref<engine::ui::Text> DailyRewardRewardPanelText;

    void awake() override;
    void visit(engine::FieldVisitor& v) override;

    // Bound to buttons: a rewarded (or rewarded-interstitial) advert for this object, when the
    // advertising manager is there.
    void ShowRewardedVideo();
    void Show_RewardedInterstitial_Video();
    void RewardAfterAd() override;
    // Raised after each grant with its index (none for an index outside the table), for screens that
    // show what a grant changed.
    engine::Event<int>& granted() { return granted_; }

  private:
    engine::Event<int> granted_;
    void unlockPacks();
    void claimProgressRewards();
};

} // namespace ads
