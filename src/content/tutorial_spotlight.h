// The helicopter lesson's overlay: the darkening around the plane to lift (four panes leaving a hole
// over it, wherever the camera puts it) and the hand, once shown, tapping at it. When the lift's tap
// hides the darkening, or the plane is gone, the hand goes too.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace content {

class TutorialSpotlight : public engine::Component {
    HX_COMPONENT(TutorialSpotlight)
  public:
    static constexpr float kHolePadding = 40; // canvas units around the plane
    static constexpr float kTapSeconds = 1.0f;

    engine::ObjectRef fade;   // its four children are the panes: Top, Bottom, Left, Right
    engine::ObjectRef hand;
    engine::ObjectRef target; // the plane to lift

    void visit(engine::FieldVisitor& v) override;
    void start() override { update(); }
    void update() override;

  private:
    float phase_ = 0;
};

} // namespace content
