// The straight-line mover of a swipe-mode piece: a swipe becomes a forward or backward drive by its dot
// product with the piece's axis; while enabled it slides the piece, easing up to its top speed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Game {

class Movable : public engine::Component {
    HX_COMPONENT(Movable)
public:
    static engine::Ref<Movable> instance;
    static constexpr float kTrackPushDelaySeconds = 7.0f;
    static constexpr float kPerpendicularTolerance = 1e-6f;

    float _maxSpeed = 0;
    float _acceleration = 0;
    engine::Vec3 _moveDirection;
    float _speed = 0;
    bool hasMoved = false;

    engine::Event<> MovedForward;
    engine::Event<> MovedBackward;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void update() override;
    void fixedUpdate() override;

    // Every swipe that reaches a piece spends one of the stored "totalMoves", whatever it leads to.
    void HandleSwipe(engine::Vec3 swipeDirection);
    // The body is active exactly while the component is enabled.
    void StartMoving();
    void StopMoving();
    void SetDirection(engine::Vec3 direction) { _moveDirection = direction; }
    // Restarts a piece that a glancing hit stopped, 7 seconds later, if it is still standing then.
    void waitingForTrack();
    void waitingForTrackTime();

    // Whether the body drove into the physics step being reported (it may have been stopped by an
    // earlier contact of the same step), and where that step's sweep of it began.
    bool drivingThisStep() const;
    engine::Vec3 sweepStart() const { return _sweepFrom; }

private:
    void step(float dt);

    engine::Vec3 _sweepFrom, _sweepTo;
    double _stoppedAtStep = -1;
};

} // namespace Game
