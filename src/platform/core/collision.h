// What trigger and collision call-backs receive about the other collider.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <string>

namespace engine {

class Collider;
class Rigidbody;

// In onTriggerEnter the other collider and its object live for the call. In onTriggerExit any of the
// three is null once it was destroyed: the leave of a destroyed collider is still reported.
struct TriggerContact {
    Collider* collider = nullptr;   // the other collider
    Object* object = nullptr;       // its object
    Rigidbody* body = nullptr;      // its body, if any
    const std::string& tag() const;
};

struct Collision {
    Collider* collider = nullptr; // the other collider
    Object* object = nullptr;
    Rigidbody* body = nullptr;
    Vec3 relativeVelocity; // the receiving side's velocity minus the other's
    Vec3 point;            // a point inside both where they first touched in the step
    Vec3 normal;           // unit, from the receiving side towards the other
};

} // namespace engine
