#include "ads/ads_manager.h"

#include "platform/core/log.h"

namespace ads {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    if (!instance) instance = this;
}

void AdsManager::visit(engine::FieldVisitor& v) {
    v.field("interstitialRequests", interstitialRequests);
    v.field("adaptiveBannerRequests", adaptiveBannerRequests);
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
