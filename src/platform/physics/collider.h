// Collider components: box and sphere volumes placed by their object's transform. The physics system
// mirrors every awake collider into its world at each step; the object's layer is the physics layer.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/shape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    // A trigger reports enter and leave; two solid colliders report collisions.
    bool isTrigger = false;

    void visit(FieldVisitor& v) override;
    // Joins the physics system. Templates never wake, so only live copies take part.
    void awake() final;

    // The world-space shape at the object's placement now.
    virtual physics::Shape worldShape() const = 0;
    // The shape's own fields, unplaced: with the transform's world version they decide whether the
    // world shape can have changed.
    virtual physics::Shape localShape() const = 0;
    // The world-space box around worldShape(), from the transform now rather than the last step, so
    // it also serves colliders that are hidden or not yet stepped.
    physics::Aabb bounds() const;
    // The point of bounds() nearest to p: p itself when it lies inside.
    Vec3 closestPointOnBounds(const Vec3& p) const;
    // The body the collider moves with: the nearest Rigidbody on its object or a parent, else null.
    Rigidbody* attachedRigidbody() const;
};

// A box in the object's local space: it turns with the object and is scaled by its lossy scale (a
// mirrored axis counts by its size).
class BoxCollider : public Collider {
    HX_COMPONENT(BoxCollider)
public:
    Vec3 centre;
    Vec3 size = Vec3::one();

    void visit(FieldVisitor& v) override;
    physics::Shape worldShape() const override;
    physics::Shape localShape() const override;
};

// A sphere in the object's local space, its radius scaled by the object's largest axis.
class SphereCollider : public Collider {
    HX_COMPONENT(SphereCollider)
public:
    Vec3 centre;
    float radius = 0.5f;

    void visit(FieldVisitor& v) override;
    physics::Shape worldShape() const override;
    physics::Shape localShape() const override;
};

} // namespace engine
