// A body: the colliders on its object and below it (up to the next body) move together as one, and a
// pair needs a body on at least one side to be sensed. No forces act in this engine; a body goes
// where code and tweens put it, and a step sweeps it from its last place so nothing is passed unseen.
#pragma once

#include "platform/core/component.h"

namespace engine {

// Axes that movePosition and moveRotation leave alone, as flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

class Rigidbody : public Component {
    HX_COMPONENT(Rigidbody)
public:
    // Every body is moved by code here; the flag states the content's intent and is kept for it.
    bool isKinematic = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Rigidbody() = default;
    // Copies take the fields, not the measured motion.
    Rigidbody(const Rigidbody& other);

    void visit(FieldVisitor& v) override;
    // Joins the physics system, which measures the velocity.
    void awake() final;

    // Movement of the object's position over the last physics step, per second; zero until the body
    // has been through two steps.
    Vec3 velocity() const { return velocity_; }
    // True when every axis of `axes` is frozen.
    bool isFrozen(RigidbodyConstraints axes) const { return (constraints & axes) == axes; }

    // Places the object, leaving frozen position axes where they are. The next step sweeps the move.
    void movePosition(const Vec3& position);
    // Turns the object, keeping the Euler angle of each frozen rotation axis.
    void moveRotation(const Quat& rotation);

private:
    friend class PhysicsSystem;
    Vec3 velocity_;
    Vec3 lastPosition_;
    bool measured_ = false;
};

} // namespace engine
