#include "menus/settings_panel.h"

#include "app/report_problem.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "store/preferences.h"
#include "store/sound_settings.h"
#include "store/vibrate_manager.h"

namespace menus {

void SettingsPanel::visit(engine::FieldVisitor& v) {
    v.field("soundSwitch", soundSwitch);
    v.field("musicSwitch", musicSwitch);
    v.field("vibrationSwitch", vibrationSwitch);
    v.field("resetConfirmation", resetConfirmation);
    v.field("reportResult", reportResult);
    v.field("reportHeadline", reportHeadline);
    v.field("reportFolder", reportFolder);
    v.field("reportFile", reportFile);
}

void SettingsPanel::onEnable() {
    // A question left open when the panel was closed is not asked again by itself.
    cancelReset();
    closeReport();
    showSwitches();
}

// The pause panel's sound button writes the same switch, so the panel shows the store, not a copy.
void SettingsPanel::update() {
    showSwitches();
}

void SettingsPanel::showSwitches() {
    if (SwitchLook* s = soundSwitch.get()) s->show(store::isSoundOn());
    if (SwitchLook* s = musicSwitch.get()) s->show(store::isMusicOn());
    if (SwitchLook* s = vibrationSwitch.get()) s->show(store::VibrateManager::IsVibrateEnabled());
}

void SettingsPanel::toggleSound() {
    store::setSoundOn(!store::isSoundOn());
    showSwitches();
}

void SettingsPanel::toggleMusic() {
    // Music needs sound: asking for it while sound is off turns both on.
    const bool on = !store::isMusicOn();
    if (on && !store::isSoundOn()) store::setSoundOn(true);
    store::setMusicOn(on);
    showSwitches();
}

void SettingsPanel::toggleVibration() {
    store::VibrateManager::ToggleVibrate();
    // A short buzz confirms it was switched on.
    if (store::VibrateManager* v = store::VibrateManager::Instance.get()) v->Vibrate();
    showSwitches();
}

void SettingsPanel::askReset() {
    if (engine::Object* o = resetConfirmation.get()) o->setActive(true);
}

void SettingsPanel::confirmReset() {
    store::Preferences::Instance().Reset();
    cancelReset();
    showSwitches();
}

void SettingsPanel::cancelReset() {
    if (engine::Object* o = resetConfirmation.get()) o->setActive(false);
}

void SettingsPanel::reportProblem() {
    const app::ProblemReport r = app::reportProblem(engine());
    auto put = [](engine::Ref<engine::ui::Text>& label, std::string text) {
        if (engine::ui::Text* t = label.get()) t->text = std::move(text);
    };
    put(reportHeadline, r.saved ? "Saved, to send to us:" : r.message);
    put(reportFolder, r.saved ? r.file.parent_path().string() : "");
    put(reportFile, r.saved ? r.file.filename().string() : "");
    if (engine::Object* o = reportResult.get()) o->setActive(true);
}

void SettingsPanel::closeReport() {
    if (engine::Object* o = reportResult.get()) o->setActive(false);
}

} // namespace menus
