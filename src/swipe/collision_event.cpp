#include "swipe/collision_event.h"

namespace Game {

CollisionEvent CollisionEvent::measure(engine::Vec3 p, engine::Vec3 forward, engine::Vec3 boxMin,
                                       engine::Vec3 boxMax, engine::ObjectRef otherObject) {
    // The closest point of a box is the piece's position clamped into it (the position itself inside).
    const engine::Vec3 point{engine::clampf(p.x, boxMin.x, boxMax.x), engine::clampf(p.y, boxMin.y, boxMax.y),
                             engine::clampf(p.z, boxMin.z, boxMax.z)};
    const engine::Vec3 direction = (point - p).normalized();
    CollisionEvent e(direction, point, engine::dot(forward.normalized(), direction), otherObject);
    e.OtherMin = boxMin;
    e.OtherMax = boxMax;
    return e;
}

} // namespace Game
