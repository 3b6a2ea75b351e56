/*
 * Each update stores the advanced, standardized position, then places the object from it; without
 * a path, position and object stay as they are.
 */
#include "platform/path/path_cart.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace engine {

void PathCart::visit(FieldVisitor& v) {
    v.field("path", path);
    v.field("position", position);
    v.field("positionUnits", positionUnits);
    v.field("speed", speed);
}

void PathCart::update() {
    Path* p = path.get();
    if (!p) return;
    position = p->standardize(position + speed * engine().time().deltaTime(), positionUnits);
    place();
}

void PathCart::place() {
    Path* p = path.get();
    if (!p) return;
    Vec3 at;
    Quat facing;
    p->evaluatePlacement(position, positionUnits, at, facing);
    transform().setPosition(at);
    transform().setRotation(facing);
}

bool PathCart::atEnd() const {
    Path* p = path.get();
    if (!p || p->closed) return false;
    // Zero speed counts as forwards, so a halted cart is tested against the far end, not 0.
    float end = speed < 0 ? 0 : p->maxPosition(positionUnits);
    // Standardized again because position is public and may have been set since the last update.
    return p->standardize(position, positionUnits) == end;
}

} // namespace engine
