// Runs a scene's framing again whenever the screen changes size (a window resized, a phone turned), so
// a camera always frames what it must on the shape the screen has now.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <functional>

namespace content {

class ReframeOnResize : public engine::Component {
    HX_COMPONENT(ReframeOnResize)
  public:
    // Called with the screen's size in pixels; set by the scene builder, not copied with the object.
    std::function<void(engine::Vec2)> reframe;

    void start() override { check(); }
    void update() override { check(); }

  private:
    void check();
    engine::Vec2 framedFor_{-1, -1};
};

} // namespace content
