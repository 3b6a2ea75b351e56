// Level switcher of the auxiliary level screens: plays the animation of the chosen level only and
// remembers the choice.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace app {

class LevelLoad : public engine::Component {
    HX_COMPONENT(LevelLoad)
  public:
    // The animator of each level object, in level order.
    std::vector<engine::Ref<engine::Component>> levels;

    void visit(engine::FieldVisitor& v) override { v.field("levels", levels); }

    // Level numbers count from 1. A number outside 1..levels disables every animator and is still
    // stored (minus one) under "parkinglevels".
    void nextLevel(int levelnumber);
};

} // namespace app
