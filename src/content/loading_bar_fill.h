// Fills a loading bar over a fixed time each time its overlay is shown: the waits before a scene
// change are fixed delays, so the bar shows how much of the delay is left.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/slider.h"

namespace content {

class LoadingBarFill : public engine::Component {
    HX_COMPONENT(LoadingBarFill)
  public:
    engine::Ref<engine::ui::Slider> bar;
    float seconds = 3.0f;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;

  private:
    float elapsed_ = 0;
};

} // namespace content
