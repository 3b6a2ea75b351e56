// The touch of a kit button: it sinks a little while held, springs back past its size and settles (a
// quick punch) when let go, and clicks through the canvas's interface sound. Real time, so a paused
// game still answers.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace content {

class ButtonFeel : public engine::Component {
    HX_COMPONENT(ButtonFeel)
  public:
    static constexpr float kHeldScale = 0.92f;
    static constexpr float kPunch = 0.08f;
    static constexpr float kPunchSeconds = 0.25f;

    engine::Ref<engine::ui::Button> button;

    void visit(engine::FieldVisitor& v) override;
    // Subscribes the click to the button, once. The kit calls it; a copy of a template, whose listeners
    // are not copied, calls it when it wakes.
    void wire();
    void awake() override;
    void update() override;
    void onDisable() override;
    // Called by the button's first click listener.
    void clicked();

  private:
    void setScale(float s);
    engine::Ref<engine::ui::Button> wiredTo_; // copied with the feel: a copy's differs from its button
    bool held_ = false;
    float sincePunch_ = -1; // seconds since the release; negative when at rest
};

} // namespace content
