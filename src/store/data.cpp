/*
 * Forwards each stored property to the store under the key of the same name, and keeps the
 * boss-level flag in a system of the current engine instead. The advert rule reads its switch from
 * the store as well.
 */
#include "store/data.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "store/stored.h"

namespace store {
namespace {

// Held as an engine system, so a new engine starts with false; a plain static would carry the
// value over within one process.
struct RunFlags : engine::System {
    bool bossLevelPlayPressed = false;
};

RunFlags& runFlags() {
    return engine::Engine::current().system<RunFlags>();
}

} // namespace

// One name serves as both the method and the constant in keys, so the two must be spelled alike or
// the property does not compile.
#define HX_DATA_PROPERTY(name)                                                                               \
    int Data::name() {                                                                                       \
        return getInt(keys::name);                                                                           \
    }                                                                                                        \
    void Data::name(int value) {                                                                             \
        setInt(keys::name, value);                                                                           \
    }

HX_DATA_PROPERTY(cash)
HX_DATA_PROPERTY(currentLevelCompleteReward)
HX_DATA_PROPERTY(levelNo)
HX_DATA_PROPERTY(modeTwoLevelsCompleted)
HX_DATA_PROPERTY(rewardAddingModeTwo)
HX_DATA_PROPERTY(heliPowerup)
HX_DATA_PROPERTY(heliPowerupTutorial)
HX_DATA_PROPERTY(planeWithAd1)
HX_DATA_PROPERTY(planeWithAd2)
HX_DATA_PROPERTY(particlesWithAd1)
HX_DATA_PROPERTY(particlesWithAd2)
HX_DATA_PROPERTY(particlesWithAd3)
HX_DATA_PROPERTY(particlesWithAd4)

#undef HX_DATA_PROPERTY

bool Data::bossLevelPlayPressed() {
    return runFlags().bossLevelPlayPressed;
}

void Data::bossLevelPlayPressed(bool value) {
    runFlags().bossLevelPlayPressed = value;
}

void Data::ShowInterstitial() {
    // Any non-zero value counts as removed. The key's default is 0, so adverts are on until
    // something is stored.
    if (getInt(keys::RemoveAds) != 0) return;
    if (ads::AdsManager* manager = ads::AdsManager::instance.get()) manager->showInterstitial();
}

} // namespace store
