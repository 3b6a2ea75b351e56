#include "swipe/collision_listener.h"

#include "platform/core/object.h"

namespace Game {

void CollisionListener::onTriggerEnter(const engine::TriggerContact& contact) {
    (void)contact; // bound to the physics colliders' boxes once they exist
}

void CollisionListener::sense(engine::ObjectRef other, engine::Vec3 otherMin, engine::Vec3 otherMax,
                              engine::Vec3 selfMin, engine::Vec3 selfMax) {
    if (!isActive) return;
    const engine::Transform& t = transform();
    CollisionEvent e = CollisionEvent::measure(t.position(), t.forward(), otherMin, otherMax, other);
    e.SelfMin = selfMin;
    e.SelfMax = selfMax;
    Collided.raise(e);
}

} // namespace Game
