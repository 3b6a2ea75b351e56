// The settings panel: the vibration switch, and a reset of all progress that asks first, since it
// cannot be undone.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace menus {

class SettingsPanel : public engine::Component {
    HX_COMPONENT(SettingsPanel)
  public:
    engine::Ref<engine::ui::Text> vibrationLabel;
    engine::ObjectRef resetConfirmation;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;

    void toggleVibration();
    void askReset();
    void confirmReset();
    void cancelReset();

  private:
    void showVibration();
};

} // namespace menus
