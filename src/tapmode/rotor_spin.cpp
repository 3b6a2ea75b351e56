/*
 * Each update multiplies the local rotation on the right by a small turn, so the axis is read in
 * the object's own frame.
 */
#include "tapmode/rotor_spin.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace tapmode {

void RotorSpin::visit(engine::FieldVisitor& v) {
    v.field("axis", axis);
    v.field("degreesPerSecond", degreesPerSecond);
}

void RotorSpin::update() {
    engine::Transform& t = transform();
    // Scaling by frame time keeps the speed steady: 900 degrees per second over 1/60 second is a
    // 15 degree step.
    const float step = degreesPerSecond * engine().time().deltaTime();
    t.setLocalRotation(t.localRotation() * engine::Quat::angleAxis(step, axis));
}

} // namespace tapmode
