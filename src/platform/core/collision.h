// What trigger and collision call-backs receive about the other collider.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <string>

namespace engine {

class Collider;
class Rigidbody;

struct TriggerContact {
    Collider* collider = nullptr;   // the other collider (alive for the duration of the call)
    Object* object = nullptr;       // its object
    Rigidbody* body = nullptr;      // its body, if any
    const std::string& tag() const;
};

struct Collision {
    Collider* collider = nullptr; // the other collider
    Object* object = nullptr;
    Rigidbody* body = nullptr;
    Vec3 relativeVelocity;
    Vec3 point;
    Vec3 normal;
};

} // namespace engine
