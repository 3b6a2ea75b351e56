// Marks the object that holds the shop's tabs; it has no behaviour (its per-frame hook is empty).
#pragma once

#include "platform/core/component.h"

namespace Game {

class ShopManager : public engine::Component {
    HX_COMPONENT(ShopManager)
};

} // namespace Game
