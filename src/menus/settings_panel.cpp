#include "menus/settings_panel.h"

#include "platform/core/object.h"
#include "store/preferences.h"
#include "store/vibrate_manager.h"

namespace menus {

void SettingsPanel::visit(engine::FieldVisitor& v) {
    v.field("vibrationLabel", vibrationLabel);
    v.field("resetConfirmation", resetConfirmation);
}

void SettingsPanel::onEnable() {
    // A question left open when the panel was closed is not asked again by itself.
    cancelReset();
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

} // namespace menus
