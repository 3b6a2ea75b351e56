/*
 * Stops a touching player piece and freezes this object's own body for kHoldSeconds, after which
 * Startmoving releases it.
 */
#include "ambient/detector.h"

#include "platform/core/collision.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "swipe/movable.h"

namespace Game {

void Detector::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !contact.object->compareTag("Player")) return;
    // Only the body's constraints are undone later; the other piece's speed stays 0 as far as this
    // class is concerned.
    if (Movable* body = contact.object->getComponent<Movable>()) body->_speed = 0;
    if (engine::Rigidbody* own = object().getComponent<engine::Rigidbody>()) own->constraints = engine::RigidbodyConstraints::FreezeAll;
    invoke("Startmoving", kHoldSeconds, [this] { Startmoving(); });
}

void Detector::Startmoving() {
    if (engine::Rigidbody* own = object().getComponent<engine::Rigidbody>()) own->constraints = engine::RigidbodyConstraints::None;
}

} // namespace Game
