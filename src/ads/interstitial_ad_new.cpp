/*
 * Holds back a next button for a while and asks for an interstitial when the level rule allows it.
 */
#include "ads/interstitial_ad_new.h"

#include "ads/ads_manager.h"
#include "platform/core/object.h"
#include "store/data.h"
#include "store/stored.h"

namespace ads {

void InterstitialAdNew::visit(engine::FieldVisitor& v) {
    v.field("NextButton", NextButton);
}

void InterstitialAdNew::awake() {
    if (!NextButton) return;
    object().setActive(false);
    invoke("Enableit", 3.0f, [this] { Enableit(); });
}

void InterstitialAdNew::Enableit() {
    if (NextButton) object().setActive(true);
}

bool InterstitialAdNew::wantsInterstitial() {
    const int level = store::getInt(store::keys::CurrentLevel);
    const int tapLevel = store::Data::levelNo();
    // The swipe index counts from 0, hence the + 1: index 5 gives 6 % 3 == 0. The tap number is
    // used as it is, and its > 0 test matters because 0 % 3 is also 0.
    const bool third = (level > 0 && (level + 1) % 3 == 0) || (tapLevel > 0 && tapLevel % 3 == 0);
    return third && store::getInt(store::keys::RemoveAds) == 0;
}

void InterstitialAdNew::ShowAd() {
    if (!wantsInterstitial()) return;
    if (AdsManager* manager = AdsManager::instance.get()) manager->showInterstitial();
}

} // namespace ads
