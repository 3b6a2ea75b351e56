// The settings panel: the sound, music and vibration switches, and a reset of all progress that asks
// first, since it cannot be undone.
#pragma once

#include "menus/switch_look.h"
#include "platform/core/component.h"

namespace menus {

class SettingsPanel : public engine::Component {
    HX_COMPONENT(SettingsPanel)
  public:
    engine::Ref<SwitchLook> soundSwitch;
    engine::Ref<SwitchLook> musicSwitch;
    engine::Ref<SwitchLook> vibrationSwitch;
    engine::ObjectRef resetConfirmation;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;

    void toggleSound();
    void toggleMusic();
    void toggleVibration();
    void askReset();
    void confirmReset();
    void cancelReset();

  private:
    void showSwitches();
};

} // namespace menus
