#include "ads/ads_manager.h"

#include "platform/core/log.h"

#include <string>

namespace ads {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    if (!instance) instance = this;
}

void AdsManager::visit(engine::FieldVisitor& v) {
    v.field("interstitialRequests", interstitialRequests);
    v.field("adaptiveBannerRequests", adaptiveBannerRequests);
    v.field("rewardedRequests", rewardedRequests);
    v.field("lastRewardIndex", lastRewardIndex);
}

void AdsManager::showInterstitial() {
    ++interstitialRequests;
    engine::log::info("ads: interstitial requested");
}

void AdsManager::showAdaptiveBanner() {
    ++adaptiveBannerRequests;
    engine::log::info("ads: adaptive banner requested");
}

} // namespace ads

namespace ads {

void AdsManager::showRewardedVideo(int rewardIndex) {
    ++rewardedRequests;
    lastRewardIndex = rewardIndex;
    engine::log::info("ads: rewarded video requested for reward " + std::to_string(rewardIndex));
}

} // namespace ads

namespace ads {

void AdsManager::showRewardedAd(RewardTarget& grant) {
    ++rewardedRequests;
    lastGrantTarget = &grant;
    engine::log::info("ads: rewarded advert requested");
}

void AdsManager::showRewardedInterstitialAd(RewardTarget& grant) {
    ++rewardedRequests;
    lastGrantTarget = &grant;
    engine::log::info("ads: rewarded interstitial advert requested");
}

} // namespace ads
