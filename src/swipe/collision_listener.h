// A piece's sensor: every collider entering the piece's trigger volume becomes a CollisionEvent that
// says where the contact is and whether it lies ahead, behind or at the side. Off for good once the
// piece takes the exit road.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "swipe/collision_event.h"

namespace Game {

class CollisionListener : public engine::Component {
    HX_COMPONENT(CollisionListener)
public:
    bool isActive = true;
    // Layers (as bits) whose colliders the piece drives through unsensed: the scenery's zones and barrier.
    int _unsensedLayers = 0;
    engine::Event<CollisionEvent> Collided;

    void visit(engine::FieldVisitor& v) override {
        v.field("isActive", isActive);
        v.field("_unsensedLayers", _unsensedLayers);
    }
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    void Disable() { isActive = false; }
    // Reports a collider of `other` whose world box is [boxMin, boxMax] entering the volume.
    void sense(engine::ObjectRef other, engine::Vec3 boxMin, engine::Vec3 boxMax);
};

} // namespace Game
