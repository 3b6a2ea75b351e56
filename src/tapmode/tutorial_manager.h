// On the helicopter tutorial's window: its button arms the helicopter, shows the level's pointing hand
// and closes the window. The lift that follows marks the tutorial as done (the plane's tap).
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace tapmode {

class TutorialManager : public engine::Component {
    HX_COMPONENT(TutorialManager)
public:
    // The window's button; a copy's listeners are not copied, so each window wires its own.
    engine::Ref<engine::ui::Button> button;

    void visit(engine::FieldVisitor& v) override;
    // Wired before the first frame, after the button's own listeners: the click closes the window.
    void start() override;

    void OnPressHelibutton();
};

} // namespace tapmode
