#include "swipe/collision_listener.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Game {

void CollisionListener::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!isActive || !contact.collider) return;
    const engine::physics::Aabb box = contact.collider->bounds();
    sense(contact.object, box.min, box.max);
}

void CollisionListener::sense(engine::ObjectRef other, engine::Vec3 boxMin, engine::Vec3 boxMax) {
    if (!isActive) return;
    const engine::Transform& t = transform();
    Collided.raise(CollisionEvent::measure(t.position(), t.forward(), boxMin, boxMax, other));
}

} // namespace Game
