#include "swipe/collision_listener.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Game {

void CollisionListener::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!isActive || !contact.collider) return;
    const engine::physics::Aabb other = contact.collider->bounds();
    // The piece's own volume; a listener without one measures from its position alone.
    engine::physics::Aabb self{transform().position(), transform().position()};
    if (const engine::Collider* own = object().getComponent<engine::Collider>()) self = own->bounds();
    sense(contact.object, other.min, other.max, self.min, self.max);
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
