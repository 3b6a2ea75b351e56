/*
 * Shows and hides the in-level panels through one helper and starts the scene changes that leave
 * the level. Leaving for the menu or SaveMode loads in the background from a routine, while
 * levelRestart reloads the active scene directly. Choices that other code must see, the armed
 * hammer and the sound switch, go to the store.
 */
#include "swipe/panels/manager_ui.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "store/data.h"
#include "store/sound_settings.h"
#include "store/stored.h"

#include <string>

namespace Game {

engine::Ref<ManagerUI> ManagerUI::instance;

void ManagerUI::visit(engine::FieldVisitor& v) {
    v.field("levelComplete", levelComplete);
    v.field("levelFail", levelFail);
    v.field("Paused", Paused);
    v.field("beforerewardMsg", beforerewardMsg);
    v.field("useHammerPower", useHammerPower);
    v.field("failReasonText", failReasonText);
}

void ManagerUI::awake() {
    if (!instance) instance = this;
}

void ManagerUI::show(engine::ObjectRef& panel, bool shown) {
    if (engine::Object* o = panel.get()) o->setActive(shown);
}

void ManagerUI::levelPaused() {
    store::Data::ShowInterstitial();
    show(Paused, true);
}

void ManagerUI::levelResumed() {
    // levelPaused leaves the time scale alone, so this undoes a stop made elsewhere.
    engine().time().timeScale = 1;
    show(Paused, false);
}

void ManagerUI::backHome() {
    // The time scale belongs to the engine, not to the scene, so it is put back before the load
    // for the next scene to run at normal speed.
    engine().time().timeScale = 1;
    startRoutine(loadInBackground("MainMenu"));
}

void ManagerUI::Restart() {
    engine().time().timeScale = 1;
    startRoutine(loadInBackground("SaveMode"));
}

// The name is taken by value because the routine can outlive the caller's string while it is
// suspended.
engine::Routine ManagerUI::loadInBackground(std::string scene) {
    asyncLevelLoad = engine().scenes().loadSceneAsync(scene);
    co_await engine::until(asyncLevelLoad);
}

void ManagerUI::levelRestart() { engine().scenes().loadScene(engine().scenes().activeScene().buildIndex); }

void ManagerUI::LevelFailed() { show(levelFail, true); }

void ManagerUI::LevelFailed(const std::string& reason) {
    engine::ui::Text* line = failReasonText.get();
    engine::Object* panel = levelFail.get();
    // The text must be set before the panel opens, since an open panel with text keeps its line.
    // If kOutOfMoves opened it, a later kPedestrianHit changes nothing; while the panel is closed,
    // old text is overwritten.
    if (line && !(panel && panel->activeSelf() && !line->text.empty())) line->text = reason;
    LevelFailed();
}

void ManagerUI::hammerVidpanelOn() { show(useHammerPower, true); }

void ManagerUI::hammerVidpanelOff() { show(useHammerPower, false); }

void ManagerUI::useHammerPowerMode() {
    // A HammerPower of 1 lets ClickDestroy act on the next press on a piece, provided HammerCount
    // is at least 1; the smash sets it back to 0.
    store::setInt(store::keys::HammerPower, 1);
    show(useHammerPower, false);
    engine::log::info("Can Use Hammer Power" + std::to_string(store::getInt(store::keys::HammerPower)));
}

void ManagerUI::rewardVidpanelOn() { show(beforerewardMsg, true); }

void ManagerUI::rewardVidpanelOff() { show(beforerewardMsg, false); }

void ManagerUI::SoundON() {
    // Besides switching the sound on, this returns time to normal speed, which SoundoFF does not
    // do.
    engine().time().timeScale = 1;
    store::setSoundOn(true);
}

void ManagerUI::SoundoFF() { store::setSoundOn(false); }

void ManagerUI::playToMode() { engine::log::info("Mode Selection On"); }

void ManagerUI::backToPlay() { engine::log::info("Back From Mode Selection"); }

} // namespace Game
