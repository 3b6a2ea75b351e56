/*
 * Answers the menu's buttons by switching panels on and off and by starting scene loads. awake and
 * start set up the banner, the daily reward, the pack locks and the labels. update then rewrites
 * the coin labels from the store, so a purchase needs no notice to reach them. Delayed steps go
 * through invoke or the Loading routine. Gameplay must be set before awake, since it decides which
 * of these steps run.
 */
#include "menus/main_menu.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "store/data.h"
#include "store/stored.h"
#include "store/vibrate_manager.h"

namespace menus {
namespace {

// A panel that isn't set is skipped, so the same handlers serve scenes that have only some of the
// panels.
void show(engine::ObjectRef& panel, bool shown) {
    if (engine::Object* o = panel.get()) o->setActive(shown);
}

} // namespace

engine::Ref<MainMenug> MainMenug::instance;

void MainMenug::visit(engine::FieldVisitor& v) {
    v.field("mainMenuPanel", mainMenuPanel);
    v.field("modeSelection", modeSelection);
    v.field("mode2levelSelection", mode2levelSelection);
    v.field("storePanel", storePanel);
    v.field("shopPanel", shopPanel);
    v.field("SettingPanel", SettingPanel);
    v.field("ExitPanel", ExitPanel);
    v.field("LoadingPanel", LoadingPanel);
    v.field("DailyReward", DailyReward);
    v.field("UserCash", UserCash);
    v.field("StoreUserCash", StoreUserCash);
    v.field("DayText", DayText);
    v.field("Gameplay", Gameplay);
    v.field("rateUsLink", rateUsLink);
    v.field("moreGamesLink", moreGamesLink);
    v.field("StorePanels", StorePanels);
    v.field("CarsPackLocks", CarsPackLocks);
    v.field("UnlockedButton", UnlockedButton);
    v.field("ParticlesLocks", ParticlesLocks);
    v.field("ParticlesUnlocked", ParticlesUnlocked);
    v.field("CheckMarkBtn", CheckMarkBtn);
    v.field("CheckMarkBtnOnParticles", CheckMarkBtnOnParticles);
    v.field("PurchaseText", PurchaseText);
}

void MainMenug::awake() {
    // The first menu to wake keeps the shared reference; a later one doesn't replace it while it
    // is set.
    if (!instance) instance = this;
    if (store::getInt(store::keys::RemoveAds) == 0)
        if (ads::AdsManager* manager = ads::AdsManager::instance.get()) manager->showAdaptiveBanner();
    if (!Gameplay) {
        // 0 means the reward has not been offered yet; writing 2 keeps the panel from opening by
        // itself on later starts.
        if (store::getInt(store::keys::ThingsForOnce) == 0) {
            show(DailyReward, true);
            store::setInt(store::keys::ThingsForOnce, 2);
        }
        engine::analytics(engine()).progressionEvent(engine::ProgressionStatus::Start,
                                                     "Hangarix Main Menu Started");
    }
    // These stay outside the Gameplay test because the shop works in gameplay scenes too, where
    // packs bought earlier must also show as unlocked.
    updatelocksofParticlesPacks();
    updatelocksofPlanesPacks();
}

void MainMenug::start() {
    // A gameplay scene needs none of this: update fills StoreUserCash there.
    if (Gameplay) return;
    invoke("TextChange", 1.0f, [this] { TextChange(); });
    TextChange();
    showCoins(UserCash);
    showCoins(StoreUserCash);
    engine().device().setSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void MainMenug::update() {
    if (!Gameplay) showCoins(UserCash);
    showCoins(StoreUserCash);
}

void MainMenug::showCoins(engine::Ref<engine::ui::Text>& label) {
    if (engine::ui::Text* t = label.get())
        t->text = std::to_string(store::getInt(store::keys::newLevelReward));
}

void MainMenug::PlayBtnToMode() {
    show(mainMenuPanel, false);
    show(modeSelection, true);
}

void MainMenug::PlayNow() {
    // The main panel stays on during the wait; playToMode turns it off together with the loading
    // panel.
    show(LoadingPanel, true);
    invoke("playToMode", kPlayNowSeconds, [this] { playToMode(); });
}

void MainMenug::playToMode() {
    show(LoadingPanel, false);
    show(modeSelection, true);
    show(mainMenuPanel, false);
    engine::log::info("Mode Selection On");
}

void MainMenug::backToPlay() {
    show(mainMenuPanel, true);
    show(modeSelection, false);
    engine::log::info("Back From Mode Selection");
}

void MainMenug::firstPlayInterstitial() {
    // Progress in either mode is enough to skip the advert: CurrentLevel 0 with levelNo 3 returns
    // here.
    if (store::getInt(store::keys::CurrentLevel) != 0 || store::Data::levelNo() != 0) return;
    if (ads::AdsManager* manager = ads::AdsManager::instance.get()) manager->showInterstitial();
}

void MainMenug::ModeOne() {
    firstPlayInterstitial();
    show(LoadingPanel, true);
    invoke("bayclogButton", kModeOneSeconds, [this] { bayclogButton(); });
}

void MainMenug::bayclogButton() {
    // The count is stored, so it outlives the scene. It is cleared before GamePlay loads, or the
    // last run's total would carry over.
    store::setInt(store::keys::totalCarsDestroyed, 0);
    engine().scenes().loadScene("GamePlay");
}

void MainMenug::ModeTwo() {
    firstPlayInterstitial();
    LoadMode2();
}

void MainMenug::LoadMode2() {
    // Opens over the mode panel at once, with no loading panel or delay as in ModeOne.
    show(mode2levelSelection, true);
}

void MainMenug::AdsInt() {
    if (store::getInt(store::keys::CurrentLevel) != 0 || store::getInt(store::keys::RemoveAds) != 0) return;
    if (ads::AdsManager* manager = ads::AdsManager::instance.get()) manager->showInterstitial();
}

void MainMenug::PlayButton() {
    startRoutine(Loading("SaveMode"));
}

void MainMenug::PlaySaveMode() {
    startRoutine(Loading("SaveMode"));
}

// LevelName is taken by value because the routine outlives the call: a reference to the caller's
// temporary string would dangle after the first wait.
engine::Routine MainMenug::Loading(std::string LevelName) {
    co_await engine::waitRealtime(kSaveModeDelaySeconds);
    asyncLevelLoad = engine().scenes().loadSceneAsync(LevelName);
    co_await engine::until(asyncLevelLoad);
}

void MainMenug::openStore() {
    show(storePanel, true);
    show(mainMenuPanel, false);
    engine::log::info("Store Open");
}

void MainMenug::closeStore() {
    show(storePanel, false);
    show(mainMenuPanel, true);
    engine::log::info("Store Close");
}

void MainMenug::Shop() {
    show(shopPanel, true);
}

void MainMenug::ShopOff() {
    show(shopPanel, false);
}

void MainMenug::dailyLevelPanelOn() {
    show(DailyReward, true);
}

void MainMenug::loadinCall() {
    show(LoadingPanel, true);
}

void MainMenug::SettinFun() {
    // Opening the settings is enough to set firstPlay, whether or not anything is changed there.
    store::setInt(store::keys::firstPlay, 1);
    show(SettingPanel, true);
}

void MainMenug::SettingOff() {
    show(SettingPanel, false);
}

void MainMenug::ExitFun() {
    show(ExitPanel, true);
}

void MainMenug::ExitYes() {
    engine().device().quit();
}

void MainMenug::ExitNo() {
    show(ExitPanel, false);
}

void MainMenug::RateUsButton() {
    engine().device().openUrl(rateUsLink);
}

void MainMenug::RateUS() {
    engine().device().openUrl(rateUsLink);
}

void MainMenug::MoreGamesButton() {
    engine().device().openUrl(moreGamesLink);
}

void MainMenug::VibrateON() {
    if (store::VibrateManager* v = store::VibrateManager::Instance.get()) v->Vibrate();
}

void MainMenug::TextChange() {
    if (engine::ui::Text* t = DayText.get()) t->text = "Day 1";
}

} // namespace menus
