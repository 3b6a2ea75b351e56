#include "ads/big_banner_ad.h"

#include "ads/ads_manager.h"
#include "store/stored.h"

namespace ads {

engine::Ref<BigBannerAd> BigBannerAd::Instance;

void BigBannerAd::visit(engine::FieldVisitor& v) {
    v.field("CompletePanel", CompletePanel);
}

void BigBannerAd::onEnable() {
    if (store::getInt(store::keys::BossLevel) == 1) return;
    invoke("ShowAdNow", 1.0f, [this] { ShowAdNow(); });
}

void BigBannerAd::ShowAdNow() {
    if (store::getInt(store::keys::CurrentLevel) <= 0) return;
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return;
    manager->showBigBanner();
    manager->hideAdaptiveBanner();
}

void BigBannerAd::onDisable() {
    // A panel closed within its first second must not bring the big banner up afterwards.
    cancelInvoke("ShowAdNow");
    AdsManager* manager = AdsManager::instance.get();
    if (!manager) return;
    manager->hideBigBanner();
    manager->showAdaptiveBanner();
}

} // namespace ads
