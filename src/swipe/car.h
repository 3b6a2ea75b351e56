// One swipe-mode piece: drives on a swipe, stops and bounces on a contact, and on touching the exit road
// glides onto its path and rides a path cart to the finish. Shows the body of the selected plane pack.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace Game {

class Movable;

class Car : public engine::Component {
    HX_COMPONENT(Car)
public:
    engine::Ref<Movable> _movable;
    std::vector<engine::ObjectRef> PlanesBodies; // 0 the standard body, 1 to 4 the plane packs
    float closestPoint = 0;

    void visit(engine::FieldVisitor& v) override;
    void LoadSelectedPack();
};

} // namespace Game
