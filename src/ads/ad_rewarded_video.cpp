/*
 * Pays out what the player chose to watch an advert for. The two show methods pass this object to
 * the ads manager as the target to pay, and RewardAfterAd later picks the grant by Index. Simple
 * grants change a stored count, others call the live gameplay, level or hurdle object, and the
 * pack and progress grants have helpers of their own. After a known grant, granted_ is raised with
 * the same Index.
 */
#include "ads/ad_rewarded_video.h"

#include "ads/ads_manager.h"
#include "menus/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "store/data.h"
#include "store/stored.h"
#include "swipe/level_loader.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/powerups/hurdle_controller.h"
#include "tapmode/level_manager.h"

#include <iterator>
#include <string>

namespace ads {

engine::Ref<AdRewardedVideo> AdRewardedVideo::Instance;

// The first component to wake becomes Instance; a later one leaves it alone while it is set.
void AdRewardedVideo::awake() {
    if (!Instance) Instance = this;
}

void AdRewardedVideo::visit(engine::FieldVisitor& v) {
    v.field("Index", Index);
    v.field("rewardPanel", rewardPanel);
    v.field("isRewardDouble", isRewardDouble);
    v.field("DailyRewardRewardPanelText", DailyRewardRewardPanelText);
}

// Without an ads manager nothing is shown, and so nothing is paid.
void AdRewardedVideo::ShowRewardedVideo() {
    if (AdsManager* manager = AdsManager::instance.get()) manager->showRewardedAd(*this);
}

void AdRewardedVideo::Show_RewardedInterstitial_Video() {
    if (AdsManager* manager = AdsManager::instance.get()) manager->showRewardedInterstitialAd(*this);
}

// Index is read at payout, not when the advert was asked for, so changing it in between changes
// the reward.
void AdRewardedVideo::RewardAfterAd() {
    engine::log::info("rewarded grant " + std::to_string(Index));
    switch (Index) {
    case DoubleLevelReward:
        // Adds the stored rewardAdding on top: a newLevelReward of 100 with a rewardAdding of 50
        // becomes 150.
        store::addInt(store::keys::newLevelReward, store::getInt(store::keys::rewardAdding));
        break;
    case MeetKiddy:
        if (Game::GameplayManager* gameplay = Game::GameplayManager::Instance.get()) gameplay->MeetKiddy();
        break;
    case SkipSwipeLevel:
        if (Game::LevelLoader* loader = Game::LevelLoader::instance.get()) loader->NextLevel();
        break;
    case HurdleFromOffer:
        if (Game::HurdleController* hurdles = Game::HurdleController::instance.get())
            hurdles->hurdlesAgainstReward();
        break;
    case Hammer:
        store::addInt(store::keys::HammerCount, 1);
        break;
    case PackUnlock:
        unlockPacks();
        break;
    case ProgressClaims:
        claimProgressRewards();
        break;
    case Hurdle:
        store::addInt(store::keys::HurdleCount, 1);
        break;
    case SkipTapLevel:
        if (tapmode::LevelManager* manager = tapmode::LevelManager::instance.get())
            manager->OnPressSkipLevel(kTapSkipDelaySeconds);
        break;
    case Helicopter:
        store::Data::heliPowerup(store::addClamped(store::Data::heliPowerup(), 1));
        break;
    case DoubleDailyReward:
        store::addInt(store::keys::newLevelReward, kDailyDoubleCoins);
        if (engine::ui::Text* t = DailyRewardRewardPanelText.get()) t->text = kDailyDoubleText;
        // Hides the object this component sits on; the method still goes on to raise granted_.
        object().setActive(false);
        break;
    default:
        engine::log::warning("rewarded grant: no reward has index " + std::to_string(Index));
        // Returns instead of breaking, so listeners hear nothing about an index that has no
        // reward.
        return;
    }
    // Also reached when a case found its manager missing and did nothing, so the event means that
    // the index was handled, not that something changed.
    granted_.raise(Index);
}

// Both stored selections keep their last values, so one advert unlocks the selected plane pack and the
// selected trail pack alike; the repeated selection takes the pack's price when the balance allows it.
void AdRewardedVideo::unlockPacks() {
    // May be null outside the menu. The unlocks below are stored either way, and only the panel
    // updates are skipped.
    menus::MainMenug* menu = menus::MainMenug::instance.get();
    // Plane packs 3 and 4 also need a watched video, and the shop then sells them; 1 and 2 are unlocked.
    struct Pack {
        const store::IntKey& unlock;
        // Null marks a pack that needs no watched video; unlockPacks also chooses the menu calls
        // by it.
        void (*watched)(int);
    };
    // The order is the rule here: the stored selection is used directly as the index, so entry 0
    // must stay the first pack.
    static const Pack planes[] = {{store::keys::FirstVariationUnlock, nullptr},
                                  {store::keys::SecondVariationUnlock, nullptr},
                                  {store::keys::ThirdVariationUnlock, &store::Data::planeWithAd1},
                                  {store::keys::FourthVariationUnlock, &store::Data::planeWithAd2}};
    static const Pack trails[] = {{store::keys::FirstParticleUnlock, &store::Data::particlesWithAd1},
                                  {store::keys::SecondParticleUnlock, &store::Data::particlesWithAd2},
                                  {store::keys::ThirdParticleUnlock, &store::Data::particlesWithAd3},
                                  {store::keys::FourthParticleUnlock, &store::Data::particlesWithAd4}};
    const int plane = store::getInt(store::keys::LOCKEDSELECTEDPLANESPACK);
    // A stored value outside 0 to 3 unlocks nothing. Selection 2, for example, sets
    // ThirdVariationUnlock, calls planeWithAd1(1), closes the video panel and selects pack 2
    // again; selection 0 only sets its flag, refreshes the locks and closes the panel.
    if (plane >= 0 && plane < int(std::size(planes))) {
        const Pack& pack = planes[plane];
        store::setInt(pack.unlock, 1);
        if (pack.watched) pack.watched(1);
        if (menu && !pack.watched) menu->updatelocksofPlanesPacks();
        if (menu) menu->PurchaseWithVideoPanelOff();
        if (menu && pack.watched) menu->LockedPlanesPackSelection(plane);
    }
    const int trail = store::getInt(store::keys::LOCKEDSELECTEDPARTICLESSPACK);
    if (trail >= 0 && trail < int(std::size(trails))) {
        store::setInt(trails[trail].unlock, 1);
        // Called without a null test because every trail entry has a function; a new entry needs
        // one too.
        trails[trail].watched(1);
        if (menu) {
            menu->PurchaseWithVideoPanelOff();
            menu->LockedParticlesPackSelection(trail);
        }
    }
}

// The reward bar's unlocked rewards, each claimed on its own. The bonus level's flag stays set until
// that level is won, so every claim while it is set opens the bonus level again.
void AdRewardedVideo::claimProgressRewards() {
    // Pays two items if the flag is 1 and then clears it, so a second claim pays nothing. With the
    // second, fourth and fifth flags set, a HammerCount of 1 ends at 7.
    auto claim = [](const store::IntKey& flag, const store::IntKey& count) {
        if (store::getInt(flag) != 1) return;
        store::addInt(count, 2);
        store::setInt(flag, 0);
    };
    claim(store::keys::FirstRewardUnlocked, store::keys::HurdleCount);
    claim(store::keys::SecondRewardUnlocked, store::keys::HammerCount);
    if (store::getInt(store::keys::ThirdRewardUnlocked) == 1) {
        if (Game::LevelLoader* loader = Game::LevelLoader::instance.get())
            if (engine::Object* loading = loader->Loading.get()) loading->setActive(true);
        // Stored before the scene load is requested, so the level number is already in place when
        // Gameplay starts.
        store::setInt(store::keys::CurrentLevel, kBonusLevel);
        engine().scenes().loadScene("Gameplay");
    }
    // These still run after the scene load was requested, so opening the bonus level does not cost
    // the player the later rewards.
    claim(store::keys::FourthRewardUnlocked, store::keys::HammerCount);
    claim(store::keys::FifthRewardUnlocked, store::keys::HammerCount);
}

} // namespace ads
