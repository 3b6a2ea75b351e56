/*
 * Runs the mode screen: start fills the player card and the locks from stored values, and the
 * buttons then play sounds, switch panels or write settings. SelectMode saves the chosen mode and
 * moves the highlight, and NextBtnFun reads that mode back to decide which panel follows. Leaving
 * for the main menu goes through Loading, whose load object fixedUpdate polls to move the progress
 * bar. The two local helpers skip objects and sounds that aren't set.
 */
#include "menus/mode_selection.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/audio_source.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/preferences.h"
#include "store/stored.h"

#include <algorithm>

namespace menus {
namespace {

void show(const engine::ObjectRef& o, bool shown) {
    if (engine::Object* object = o.get()) object->setActive(shown);
}

void play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get()) s->play();
}

} // namespace

engine::Ref<ModeSelection> ModeSelection::instance;

void ModeSelection::visit(engine::FieldVisitor& v) {
    v.field("PlayerImage", PlayerImage);
    v.field("allImagesForPlayer", allImagesForPlayer);
    v.field("PlayerName", PlayerName);
    v.field("cash", cash);
    v.field("ModeHovers", ModeHovers);
    v.field("ModeUnlock", ModeUnlock);
    v.field("ModeSelectionPanel", ModeSelectionPanel);
    v.field("EnvSelectionPanel", EnvSelectionPanel);
    v.field("levelselectionpanel", levelselectionpanel);
    v.field("NextBtn", NextBtn);
    v.field("LoadingDailog", LoadingDailog);
    v.field("LoadingFiller", LoadingFiller);
}

// The newest screen takes over the shared reference, even if an earlier one is still set.
void ModeSelection::awake() { instance = this; }

// The screen is laid out for landscape: the device turns while it is shown, and back when it goes.
void ModeSelection::onEnable() { engine().device().setOrientation(engine::ScreenOrientation::LandscapeLeft); }
void ModeSelection::onDisable() { engine().device().setOrientation(engine::ScreenOrientation::Portrait); }

void ModeSelection::start() {
    if (store::getInt(store::keys::RemoveAds) == 0)
        if (ads::AdsManager* manager = ads::AdsManager::instance.get()) manager->showAdaptiveBanner();
    engine::analytics(engine()).progressionEvent(engine::ProgressionStatus::Start, "Mode Selection");
    engine().device().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    // At most one lock opens, the first bought in this order.
    const store::IntKey bought[] = {store::keys::Moder, store::keys::Moder1, store::keys::Moder2};
    // i pairs each key with the lock at the same place in ModeUnlock. With Moder at 0 and both
    // Moder1 and Moder2 at 1, only the lock at index 1 is hidden.
    for (int i = 0; i < 3; ++i)
        if (store::getInt(bought[i]) == 1) {
            if (i < int(ModeUnlock.size())) show(ModeUnlock[size_t(i)], false);
            break;
        }
    // myAudio isn't among the visited fields, so it is looked up on this object unless something
    // has set it already.
    if (!myAudio) myAudio = object().getComponent<engine::AudioSource>();
    const store::Preferences prefs = store::Preferences::Instance();
    if (engine::ui::Text* t = cash.get()) t->text = std::to_string(prefs.Score());
    if (engine::ui::Text* t = PlayerName.get()) t->text = store::getString(store::keys::name);
    // An empty picture list is ruled out first, since no index into it would be valid. A stored
    // index outside the list falls back to the default, not to the nearest picture.
    if (engine::ui::Image* image = PlayerImage.get(); image && !allImagesForPlayer.empty()) {
        const int picture = store::storedIndex(store::keys::playerImage, int(allImagesForPlayer.size()),
                                               store::OutOfRange::UseDefault);
        image->sprite = allImagesForPlayer[size_t(picture)];
    }
    showHover(prefs.Mode());
}

void ModeSelection::showHover(int mode) {
    // At most one highlight is on; a mode with no matching entry, such as -1, turns them all off.
    for (size_t i = 0; i < ModeHovers.size(); ++i) show(ModeHovers[i], int(i) == mode);
}

void ModeSelection::fixedUpdate() {
    // Empty until Loading starts a load, so the bar isn't touched before then.
    if (!asyncLevelLoad) return;
    // The else belongs to the filler test: during a load it logs on each fixed step when there is
    // no filler image.
    if (engine::ui::Image* fill = LoadingFiller.get())
        fill->setFillAmount(std::clamp(asyncLevelLoad->progress(), 0.0f, 1.0f));
    else
        engine::log::info("Async not loaded!");
}

void ModeSelection::SelectMode(int value) {
    play(myAudio);
    show(NextBtn, true);
    store::Preferences prefs = store::Preferences::Instance();
    // NextBtnFun takes no argument; the saved mode is how it learns what was picked.
    prefs.Mode(value);
    showHover(value);
}

void ModeSelection::NextBtnFun() {
    play(selectSound);
    show(ModeSelectionPanel, false);
    const int mode = store::Preferences::Instance().Mode();
    // Modes 0 to 2 lead to the environment panel and 3 to 5 to the level panel; any other value
    // opens neither.
    if (mode >= 0 && mode <= 2) show(EnvSelectionPanel, true);
    else if (mode >= 3 && mode <= 5) show(levelselectionpanel, true);
}

void ModeSelection::NewMode() {
    show(LevelPanel, true);
    show(ModeP, false);
    show(NXT, false);
}

void ModeSelection::MODD() {
    show(NXT, true);
    // The list holds addresses, so the loop works on the members themselves without copying the
    // references.
    for (const engine::ObjectRef* o : {&h1, &h2, &h3, &h4, &NextBtn}) show(*o, false);
    show(ModeB, true);
}

void ModeSelection::ModeUnlocker(int a) {
    static constexpr store::IntKey keys[] = {store::keys::Moder, store::keys::Moder1, store::keys::Moder2};
    if (a < 0 || a > 2) return;
    const int score = store::getInt(store::keys::_score);
    // Too few points ends the call before anything is written. With 12500 points the mode is
    // bought and 2500 remain; exactly 10000 is enough and leaves 0.
    if (score < kModePrice) return;
    store::addInt(store::keys::_score, -kModePrice);
    // The bounds test covers only the lock object: the key below is stored even if the scene has
    // no lock at this place.
    if (a < int(ModeUnlock.size())) show(ModeUnlock[size_t(a)], false);
    store::setInt(keys[a], 1);
}

void ModeSelection::mode(int index) { store::setInt(store::keys::clickmode, index + 1); }

void ModeSelection::UnlockModes() {
    store::setInt(store::keys::UnlockAllModesf, 1);
    for (int m = 1; m <= 9; ++m) store::setInt(store::keys::clickmode, m);
}

void ModeSelection::dronePref() { store::setInt(store::keys::drone, 0); }
void ModeSelection::dronePrefon() { store::setInt(store::keys::drone, 1); }
void ModeSelection::PlayClickSound() { play(myAudio); }

void ModeSelection::BackToMainMenu() {
    play(myAudio);
    startRoutine(Loading("MainMenu"));
}

engine::Routine ModeSelection::Loading(std::string scene) {
    show(LoadingDailog, true);
    // The dialog is already up when the load begins. The load is kept in the member because
    // fixedUpdate reads its progress from there.
    asyncLevelLoad = engine().scenes().loadSceneAsync(scene);
    co_await engine::until(asyncLevelLoad);
}

// Loads directly, without the dialog and progress bar that Loading gives.
void ModeSelection::loadscene() { engine().scenes().loadScene("CareerMode 2"); }

} // namespace menus
