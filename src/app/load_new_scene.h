// A button that opens the swipe mode at once.
#pragma once

#include "platform/core/component.h"

namespace app {

class LoadNewScene : public engine::Component {
    HX_COMPONENT(LoadNewScene)
  public:
    void awake() override;
};

} // namespace app
