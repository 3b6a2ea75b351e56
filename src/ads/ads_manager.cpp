/*
 * Takes advert requests and passes them to the controller or banner component on the same object.
 * The components are looked up afresh on each call, so a missing one turns its request into a
 * no-op. Interstitial, adaptive banner and rewarded requests are counted on the way. Callers can
 * reach the object through the static reference only after awake has run.
 */
#include "ads/ads_manager.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <string>

namespace ads {

engine::Ref<AdsManager> AdsManager::instance;

void AdsManager::awake() {
    // The first manager to wake keeps the role. A later one destroys its own object and returns
    // before it can replace the reference or be kept across scene loads.
    if (instance && instance.get() != this) {
        object().world().destroy(object());
        return;
    }
    instance = this;
    object().dontDestroyOnLoad();
}

void AdsManager::visit(engine::FieldVisitor& v) {
    v.field("testMode", testMode);
    v.field("interstitialRequests", interstitialRequests);
    v.field("adaptiveBannerRequests", adaptiveBannerRequests);
    v.field("rewardedRequests", rewardedRequests);
}

InterstitialAdController* AdsManager::interstitial() const {
    return object().getComponent<InterstitialAdController>();
}
RewardedAdController* AdsManager::rewarded() const {
    return object().getComponent<RewardedAdController>();
}
RewardedInterstitialAdController* AdsManager::rewardedInterstitial() const {
    return object().getComponent<RewardedInterstitialAdController>();
}
AdaptiveBanner* AdsManager::adaptiveBanner() const {
    return object().getComponent<AdaptiveBanner>();
}
BigBanner* AdsManager::bigBanner() const {
    return object().getComponent<BigBanner>();
}

void AdsManager::showInterstitial() {
    // Counted before the lookup, so the number means requests made, not adverts shown.
    ++interstitialRequests;
    if (InterstitialAdController* c = interstitial()) c->ShowAd();
}

void AdsManager::showAdaptiveBanner() {
    ++adaptiveBannerRequests;
    if (AdaptiveBanner* b = adaptiveBanner()) b->ShowAd();
}

void AdsManager::hideAdaptiveBanner() {
    if (AdaptiveBanner* b = adaptiveBanner()) b->HideAd();
}

void AdsManager::showBigBanner() {
    if (BigBanner* b = bigBanner()) b->ShowAd();
}

void AdsManager::hideBigBanner() {
    if (BigBanner* b = bigBanner()) b->HideAd();
}

void AdsManager::showRewardedAd(RewardTarget& grant) {
    ++rewardedRequests;
    // Recorded even when no controller takes the request; both rewarded kinds share this reference
    // and the counter.
    lastGrantTarget = &grant;
    if (RewardedAdController* c = rewarded()) c->ShowAd(grant);
}

void AdsManager::showRewardedInterstitialAd(RewardTarget& grant) {
    ++rewardedRequests;
    lastGrantTarget = &grant;
    if (RewardedInterstitialAdController* c = rewardedInterstitial()) c->ShowAd(grant);
}

} // namespace ads
