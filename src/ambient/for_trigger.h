// A fail zone: a piece that drives in loses the level, through the gameplay manager when the scene has
// one, else through the in-game panels.
#pragma once

#include "platform/core/component.h"

namespace Game {

class ForTrigger : public engine::Component {
    HX_COMPONENT(ForTrigger)
public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
};

} // namespace Game
