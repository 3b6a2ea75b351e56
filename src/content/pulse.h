// Swells its object a little and back, over and over, while it is shown: a lit hint reads at a glance.
#pragma once

#include "platform/core/component.h"

namespace content {

class Pulse : public engine::Component {
    HX_COMPONENT(Pulse)
public:
    float amount = 0.12f;  // the largest swell, as a share of the size
    float perSecond = 1.5f; // swells a second

    void onEnable() override;
    void update() override;

private:
    double shownAt_ = 0;
};

} // namespace content
