// A piece's physical reaction to a contact: a short shake, and for a head-on hit a small back-off away
// from what it hit. Also the rule that tells side hits from head-on hits.
#pragma once

#include "platform/core/component.h"
#include "swipe/collision_event.h"

namespace Game {

class CarCollisionHandler : public engine::Component {
    HX_COMPONENT(CarCollisionHandler)
public:
    static engine::Ref<CarCollisionHandler> instance;
    static constexpr float kHeadOnDot = 0.9f;     // |dot| at or above: head-on
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kBackOffDistance = 0.1f;
    static constexpr float kBackOffSeconds = 0.1f;

    bool hitDone = false;

    void visit(engine::FieldVisitor& v) override { v.field("hitDone", hitDone); }
    void awake() override;

    void HandleCollision(const CollisionEvent& e);
    // True when the contact lies more than about 25.8 degrees off the piece's axis, ahead or behind.
    static bool CheckIsHitFromSides(float dotProduct) { return dotProduct > -kHeadOnDot && dotProduct < kHeadOnDot; }
};

} // namespace Game
