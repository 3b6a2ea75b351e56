// The back action (Escape, the phone's back key) of one screen: it presses the button a player would
// reach for, the close button of the topmost open panel first, so back does exactly what a tap does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"

#include <vector>

namespace app {

class BackAction : public engine::Component {
    HX_COMPONENT(BackAction)
  public:
    // While one of these is shown (a load under way, a result the player must answer), back does nothing.
    std::vector<engine::ObjectRef> blockers;
    // Topmost first: back presses the first one that is shown and interactable.
    std::vector<engine::Ref<engine::ui::Button>> buttons;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void back();

  private:
    engine::EventToken token_ = 0;
};

} // namespace app
