/*
 * Turns an object's transform and a collider's own fields into physics shapes. worldShape() gives
 * the placed shape, from which bounds() and closestPointOnBounds() follow, while localShape()
 * carries the raw fields for telling whether anything changed.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

Vec3 absolute(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

void Collider::visit(FieldVisitor& v) {
    v.field("isTrigger", isTrigger);
}

void Collider::awake() {
    engine().system<PhysicsSystem>().registerCollider(*this);
}

physics::Aabb Collider::bounds() const {
    return physics::aabbOf(worldShape());
}

Vec3 Collider::closestPointOnBounds(const Vec3& p) const {
    return physics::closestPoint(bounds(), p);
}

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>();
}

void BoxCollider::visit(FieldVisitor& v) {
    Collider::visit(v);
    v.field("centre", centre);
    v.field("size", size);
}

physics::Shape BoxCollider::worldShape() const {
    const Transform& t = transform();
    // A negative size stays negative, so the system can name it as bad data.
    Vec3 half = scale(size, absolute(t.lossyScale())) * 0.5f;
    // The centre goes through the whole transform, but the extents take only the scale's
    // magnitude: size 2 on an axis scaled by -3 gives 2 * 3 * 0.5 = 3.
    return physics::Shape::box(t.transformPoint(centre), half, t.rotation());
}

physics::Shape BoxCollider::localShape() const {
    // Only compared, never placed: no need for Shape::box's normalising.
    physics::Shape s;
    s.kind = physics::ShapeKind::Box;
    s.centre = centre;
    // The full size, neither halved nor scaled, is enough to show a change but would be wrong in a
    // contact test.
    s.halfExtents = size;
    return s;
}

void SphereCollider::visit(FieldVisitor& v) {
    Collider::visit(v);
    v.field("centre", centre);
    v.field("radius", radius);
}

physics::Shape SphereCollider::worldShape() const {
    const Transform& t = transform();
    Vec3 s = absolute(t.lossyScale());
    // Signs are dropped before the largest axis is picked, so radius 0.5 at scale (1, -4, 2) gives
    // 2.
    return physics::Shape::sphere(t.transformPoint(centre), radius * std::max({s.x, s.y, s.z}));
}

physics::Shape SphereCollider::localShape() const {
    physics::Shape s;
    s.kind = physics::ShapeKind::Sphere;
    s.centre = centre;
    s.radius = radius;
    return s;
}

} // namespace engine
