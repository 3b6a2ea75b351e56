// Marks an object as a pedestrian; it has no behaviour of its own.
#pragma once

#include "platform/core/component.h"

namespace Game {

class NPCHit : public engine::Component {
    HX_COMPONENT(NPCHit)
};

} // namespace Game
