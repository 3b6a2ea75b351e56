// The helicopter that lifts a plane: it flies from its spawn place to hover over the plane, picks the
// plane up where it is, turns towards the end place and carries the plane there. The plane leaves the
// level by its own exit rule when the carry takes it across the world border.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tapmode {

class HelicopterPowerupHandler : public engine::Component {
    HX_COMPONENT(HelicopterPowerupHandler)
public:
    static constexpr float kHoverHeight = 1.0f;
    static constexpr float kApproachSeconds = 5.0f;
    static constexpr float kTurnSeconds = 1.0f;
    static constexpr float kCarrySeconds = 5.0f;

    engine::ObjectRef target;
    engine::ObjectRef targetTransform; // the plane's own placement, re-parented at pick-up
    engine::Vec3 targetPosition;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void MoveTowardsTarget();
    void AttachTarget();
    void MoveTowardsEndPoint();
    // Starts the carry at once, wherever the helicopter is.
    void TookPlane();
};

} // namespace tapmode
