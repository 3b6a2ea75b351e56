// Marks the pack shop's page; it has no behaviour (its per-frame hook is empty).
#pragma once

#include "platform/core/component.h"

namespace Game {

class GameStore : public engine::Component {
    HX_COMPONENT(GameStore)
};

} // namespace Game
