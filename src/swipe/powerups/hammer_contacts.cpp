/*
 * Removes pieces on contact in two ways. A trigger touch destroys a tagged piece outright, while a
 * solid hit goes through DestroyCar(), which leaves an explosion behind. A striking hammer calls
 * DestroyCar() directly, so the speed limit on a piece's own collisions does not apply to it.
 */
#include "swipe/powerups/hammer_contacts.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace Game {

void CarDestroyer::visit(engine::FieldVisitor& v) {
    v.field("targetTag", targetTag);
    v.field("hammerTag", hammerTag);
}

void CarDestroyer::makeHammersTriggers() const {
    for (engine::Object* piece : engine().world().findAllWithTag(targetTag))
        for (const engine::ObjectRef& childRef : piece->transform().children()) {
            engine::Object* child = childRef.get();
            // Only the first direct child with this name counts; the search stops there even if it
            // has no collider.
            if (!child || child->name() != hammerTag) continue;
            if (engine::Collider* c = child->getComponent<engine::Collider>()) c->isTrigger = true;
            break;
        }
}

void CarDestroyer::onTriggerEnter(const engine::TriggerContact& contact) {
    if (contact.object && contact.object->compareTag(targetTag)) engine().world().destroy(*contact.object);
}

void CarDestruction::visit(engine::FieldVisitor& v) {
    v.field("explosion", explosion);
    v.field("isDestroyed", isDestroyed);
}

void CarDestruction::onCollisionEnter(const engine::Collision& collision) {
    if (!isDestroyed && collision.relativeVelocity.length() > kHardHitSpeed) DestroyCar();
}

void CarDestruction::DestroyCar() {
    if (engine::Object* e = explosion.get())
        engine().world().instantiate(*e, transform().position(), engine::Quat::identity());
    // Keeps a further hard collision from starting a second explosion through onCollisionEnter().
    isDestroyed = true;
    engine().world().destroy(object());
}

void HammerCollision::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.object || !collision.object->compareTag("Player")) return;
    if (CarDestruction* piece = collision.object->getComponent<CarDestruction>()) piece->DestroyCar();
}

} // namespace Game
