// Sets the frame rate of the app once, when the first scene starts.
#pragma once

#include "platform/core/component.h"

namespace app {

class ApplicationController : public engine::Component {
    HX_COMPONENT(ApplicationController)
  public:
    static constexpr int kFrameRate = 60;
    void awake() override;
};

} // namespace app
