// The settings panel: the sound, music and vibration switches, a reset of all progress that asks first,
// since it cannot be undone, and "Report a problem", which saves the play so far and says where.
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
    // Shown after a report: a headline, the folder and the file name, one a line.
    engine::ObjectRef reportResult;
    engine::Ref<engine::ui::Text> reportHeadline;
    engine::Ref<engine::ui::Text> reportFolder;
    engine::Ref<engine::ui::Text> reportFile;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;

    void toggleSound();
    void toggleMusic();
    void toggleVibration();
    void askReset();
    void confirmReset();
    void cancelReset();
    void reportProblem();
    void closeReport();

  private:
    void showSwitches();
};

} // namespace menus
