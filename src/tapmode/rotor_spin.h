// Turns its object steadily about one of its own axes: the helicopter's rotors.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tapmode {

class RotorSpin : public engine::Component {
    HX_COMPONENT(RotorSpin)
public:
    engine::Vec3 axis = engine::Vec3::up();
    float degreesPerSecond = 900;

    void visit(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace tapmode
