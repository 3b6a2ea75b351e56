#include "menus/settings_panel.h"

#include "app/report_problem.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "store/preferences.h"
#include "store/vibrate_manager.h"

namespace menus {

void SettingsPanel::visit(engine::FieldVisitor& v) {
    v.field("vibrationLabel", vibrationLabel);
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
    showVibration();
}

void SettingsPanel::update() {
    showVibration();
}

void SettingsPanel::showVibration() {
    if (engine::ui::Text* label = vibrationLabel.get())
        label->text = std::string("Vibration: ") + (store::VibrateManager::IsVibrateEnabled() ? "On" : "Off");
}

void SettingsPanel::toggleVibration() {
    store::VibrateManager::ToggleVibrate();
    // A short buzz confirms it was switched on.
    if (store::VibrateManager* v = store::VibrateManager::Instance.get()) v->Vibrate();
    showVibration();
}

void SettingsPanel::askReset() {
    if (engine::Object* o = resetConfirmation.get()) o->setActive(true);
}

void SettingsPanel::confirmReset() {
    store::Preferences::Instance().Reset();
    cancelReset();
    showVibration();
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
