/*
 * Filters trigger entries by layer, then measures the other collider's box against the piece and
 * raises Collided.
 */
#include "swipe/collision_listener.h"

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace Game {

void CollisionListener::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!isActive || !contact.collider) return;
    // A mask of 8 has bit 3 set, so layer 3 is ignored; layers outside 0 to 30 are not filtered.
    if (contact.object && contact.object->layer() >= 0 && contact.object->layer() < 31 &&
        (_unsensedLayers >> contact.object->layer() & 1))
        return;
    const engine::physics::Aabb box = contact.collider->bounds();
    sense(contact.object, box.min, box.max);
}

void CollisionListener::sense(engine::ObjectRef other, engine::Vec3 boxMin, engine::Vec3 boxMax) {
    // Checked again because sense can be called directly.
    if (!isActive) return;
    const engine::Transform& t = transform();
    Collided.raise(CollisionEvent::measure(t.position(), t.forward(), boxMin, boxMax, other));
}

} // namespace Game
