// A stop zone on the lot: a piece that drives in loses all its speed and eases up again; the zone's own
// body is held still for three seconds.
#pragma once

#include "platform/core/component.h"

namespace Game {

class Detector : public engine::Component {
    HX_COMPONENT(Detector)
public:
    static constexpr float kHoldSeconds = 3.0f;

    void onTriggerEnter(const engine::TriggerContact& contact) override;
    // Releases every axis of the zone's body again.
    void Startmoving();
};

} // namespace Game
