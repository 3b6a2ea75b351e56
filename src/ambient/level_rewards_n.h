// Marks the level-complete panel's reward bar; it has no members.
#pragma once

#include "platform/core/component.h"

namespace Game {

class LevelRewardsN : public engine::Component {
    HX_COMPONENT(LevelRewardsN)
};

} // namespace Game
