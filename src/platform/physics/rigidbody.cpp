/*
 * Filters requested moves through the frozen axes before they reach the transform, reading the
 * constraints afresh at each call. Nothing here computes velocity: awake hands the body to the
 * physics system for that.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_system.h"

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), isKinematic(other.isKinematic), constraints(other.constraints) {}

void Rigidbody::visit(FieldVisitor& v) {
    v.field("isKinematic", isKinematic);
    v.field("constraints", constraints);
}

void Rigidbody::awake() {
    engine().system<PhysicsSystem>().registerBody(*this);
}

void Rigidbody::movePosition(const Vec3& position) {
    using C = RigidbodyConstraints;
    Vec3 now = transform().position();
    Vec3 p = position;
    if (isFrozen(C::FreezePositionX)) p.x = now.x;
    if (isFrozen(C::FreezePositionY)) p.y = now.y;
    if (isFrozen(C::FreezePositionZ)) p.z = now.z;
    transform().setPosition(p);
}

void Rigidbody::moveRotation(const Quat& rotation) {
    using C = RigidbodyConstraints;
    if (isFrozen(C::FreezeRotation)) return;
    // With no axis frozen the quaternion is passed on as it is, avoiding a round trip through
    // Euler angles.
    if (!isFrozen(C::FreezeRotationX) && !isFrozen(C::FreezeRotationY) && !isFrozen(C::FreezeRotationZ)) {
        transform().setRotation(rotation);
        return;
    }
    // Mixes current and requested angles: from (10, 20, 30) towards (40, 50, 60) with X and Z
    // frozen, the result is (10, 50, 30).
    Vec3 now = transform().eulerAngles();
    Vec3 e = rotation.eulerAngles();
    if (isFrozen(C::FreezeRotationX)) e.x = now.x;
    if (isFrozen(C::FreezeRotationY)) e.y = now.y;
    if (isFrozen(C::FreezeRotationZ)) e.z = now.z;
    transform().setRotation(Quat::euler(e));
}

} // namespace engine
