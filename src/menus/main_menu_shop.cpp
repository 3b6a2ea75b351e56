// The pack shop of MainMenug: store tabs, buying and selecting plane and trail packs, lock refreshes.
// Prices and unlock keys come from the pack catalogue; the stored keys are the whole shop state.
#include "menus/just_to_check.h"
#include "menus/main_menu.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "store/stored.h"

namespace menus {
namespace {

void show(const engine::ObjectRef& o, bool shown) {
    if (engine::Object* object = o.get()) object->setActive(shown);
}

// The catalogue and the scene's lists needn't have the same length; an index with no object is
// ignored.
void showAt(const std::vector<engine::ObjectRef>& list, int index, bool shown) {
    if (index >= 0 && index < int(list.size())) show(list[size_t(index)], shown);
}

int balance() { return store::getInt(store::keys::newLevelReward); }

// Takes the price and unlocks the pack.
void pay(int price, const store::IntKey& unlockKey) {
    // Nothing here checks that the balance covers the price. Callers must test it first, or the
    // balance would go below zero.
    store::addInt(store::keys::newLevelReward, -price);
    store::setInt(unlockKey, 1);
}

void mayNeedVideo() {
    if (JustToCheck* check = JustToCheck::Instance.get()) check->Possibe = true;
}

} // namespace

void MainMenug::showStorePanel(int index, bool shown) { showAt(StorePanels, index, shown); }

void MainMenug::storeTab(int index) {
    // All panels go off first, including the message and video panels at 4 and 5, so changing tab
    // also dismisses those.
    for (const engine::ObjectRef& p : StorePanels) show(p, false);
    showStorePanel(index, true);
}

void MainMenug::CurrencyPanel() { storeTab(0); }
void MainMenug::TrailsPanel() { storeTab(1); }
void MainMenug::PlanesPanel() { storeTab(2); }
void MainMenug::SubscriptionPanel() { storeTab(3); }
void MainMenug::PurchasePanel() { showStorePanel(kPurchaseMessagePanel, false); }
void MainMenug::PurchaseWithVideoPanelOn() { showStorePanel(kPurchaseWithVideoPanel, true); }
void MainMenug::PurchaseWithVideoPanelOff() { showStorePanel(kPurchaseWithVideoPanel, false); }

void MainMenug::notEnoughCoins() {
    // The text is set before the panel opens. The current tab stays on beneath it, because
    // showStorePanel touches one panel only.
    if (engine::ui::Text* t = PurchaseText.get()) t->text = kNotEnoughCoins;
    showStorePanel(kPurchaseMessagePanel, true);
}

void MainMenug::LockedPlanesPackSelection(int lockedPackIndex) {
    // Stored before the range test, so the key holds the last index asked for even when no pack
    // has it.
    store::setInt(store::keys::LOCKEDSELECTEDPLANESPACK, lockedPackIndex);
    const int index = store::getInt(store::keys::LOCKEDSELECTEDPLANESPACK);
    if (index >= 0 && index < int(packs.planes.size())) {
        const PlanePack& pack = packs.planes[size_t(index)];
        // No test of the unlock key: the video grant calls again to charge a pack it just unlocked.
        if (balance() >= pack.price) {
            // A pack with a videoKey needs that key at 1 as well as the coins; until then the
            // video panel opens and nothing is charged.
            if (!pack.videoKey || store::getInt(*pack.videoKey) == 1) {
                pay(pack.price, pack.unlockKey);
                updatelocksofPlanesPacks();
            } else {
                PurchaseWithVideoPanelOn();
            }
        }
        // The balance is read again after a possible payment. With 1000 coins and a price of 800,
        // 200 are left, which is below the price, but the unlock key is now 1 and no message
        // shows.
        if (balance() < pack.price && store::getInt(pack.unlockKey) == 0) notEnoughCoins();
    }
    if (index >= 0 && index < int(packs.planes.size()) && packs.planes[size_t(index)].videoKey) mayNeedVideo();
}

void MainMenug::LockedParticlesPackSelection(int lockedParticlesPackIndex) {
    store::setInt(store::keys::LOCKEDSELECTEDPARTICLESSPACK, lockedParticlesPackIndex);
    const int index = store::getInt(store::keys::LOCKEDSELECTEDPARTICLESSPACK);
    if (index >= 0 && index < int(packs.trails.size())) {
        const TrailPack& pack = packs.trails[size_t(index)];
        // Trails have no video step: a balance equal to the price or above it buys at once.
        if (balance() >= pack.price) {
            pay(pack.price, pack.unlockKey);
            updatelocksofParticlesPacks();
        }
        if (balance() < pack.price && store::getInt(pack.unlockKey) == 0) notEnoughCoins();
    }
    mayNeedVideo();
}

void MainMenug::updatelocksofPlanesPacks() {
    for (size_t n = 0; n < packs.planes.size(); ++n) {
        // The refresh only moves packs from locked to unlocked; one whose key isn't 1 keeps the
        // look it already has. The coin labels are rewritten here too, so they follow a payment at
        // once.
        if (store::getInt(packs.planes[n].unlockKey) != 1) continue;
        showCoins(UserCash);
        showCoins(StoreUserCash);
        showAt(CarsPackLocks, int(n), false);
        showAt(UnlockedButton, int(n), true);
    }
}

void MainMenug::updatelocksofParticlesPacks() {
    for (size_t n = 0; n < packs.trails.size(); ++n) {
        if (store::getInt(packs.trails[n].unlockKey) != 1) continue;
        showCoins(UserCash);
        showCoins(StoreUserCash);
        showAt(ParticlesUnlocked, int(n), true);
        showAt(ParticlesLocks, int(n), false);
    }
}

void MainMenug::UnlockedPlanesPackSelection(int packIndex) {
    // Stored before the range test, so choosing 0 still changes the selected pack though the marks
    // don't move.
    store::setInt(store::keys::SELECTEDPLANESPACK, packIndex);
    // The standard body (0) has no check mark of its own: the last one stays.
    if (packIndex < 1 || packIndex > int(CheckMarkBtn.size())) return;
    for (const engine::ObjectRef& mark : CheckMarkBtn) show(mark, false);
    // Plane marks start at pack 1: pack 3 uses CheckMarkBtn[2].
    showAt(CheckMarkBtn, packIndex - 1, true);
}

void MainMenug::UnlockedParticlesPackSelection(int particlesIndex) {
    store::setInt(store::keys::SELECTEDPARTICLESPACK, particlesIndex);
    // Trail marks count from 0, unlike the plane marks. An index outside the list clears them all
    // and is logged, but stays stored.
    for (const engine::ObjectRef& mark : CheckMarkBtnOnParticles) show(mark, false);
    if (particlesIndex < 0 || particlesIndex >= int(CheckMarkBtnOnParticles.size()))
        engine::log::warning("trail pack " + std::to_string(particlesIndex) + " has no check mark");
    showAt(CheckMarkBtnOnParticles, particlesIndex, true);
}

} // namespace menus
