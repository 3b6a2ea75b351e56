#include "swipe/movable.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "store/stored.h"
#include "swipe/number_text.h"

namespace Game {

engine::Ref<Movable> Movable::instance;

void Movable::visit(engine::FieldVisitor& v) {
    v.field("_maxSpeed", _maxSpeed);
    v.field("_acceleration", _acceleration);
    v.field("_moveDirection", _moveDirection);
    v.field("_speed", _speed);
    v.field("hasMoved", hasMoved);
}

void Movable::awake() {
    if (!instance) instance = this;
}

void Movable::update() { step(engine().time().deltaTime()); }

void Movable::fixedUpdate() {
    // The physics sweeps the piece from its placement at the last step to the one it has now.
    _sweepFrom = _sweepTo;
    _sweepTo = transform().position();
}

void Movable::StartMoving() {
    if (!enabled()) _sweepFrom = _sweepTo = transform().position();
    setEnabled(true);
}

bool Movable::drivingThisStep() const {
    const engine::Time& time = engine().time();
    return enabled() || (time.inFixedStep && _stoppedAtStep == time.fixedTime);
}

void Movable::step(float dt) {
    _speed = engine::lerp(_speed, _maxSpeed, engine::clamp01(dt * _acceleration));
    engine::Transform& t = transform();
    t.setPosition(t.position() + _moveDirection * (dt * _speed));
}

void Movable::HandleSwipe(engine::Vec3 swipeDirection) {
    const engine::Vec3 forward = transform().forward().normalized();
    const float d = engine::dot(forward, swipeDirection.normalized());
    // A zero or perpendicular swipe counts as forward; the tolerance absorbs the rounding of a rotated
    // axis, so a swipe across a piece turned by 90 degrees is perpendicular as the player sees it.
    if (d < -kPerpendicularTolerance)
        MovedBackward.raise();
    else
        MovedForward.raise();
    store::addInt(store::keys::totalMoves, -1);
    hasMoved = true;
}

void Movable::StopMoving() {
    const engine::Time& time = engine().time();
    if (enabled() && time.inFixedStep) _stoppedAtStep = time.fixedTime;
    _speed = 0;
    setEnabled(false);
}

void Movable::waitingForTrack() {
    invoke("waitingForTrackTime", kTrackPushDelaySeconds, [this] { waitingForTrackTime(); });
}

void Movable::waitingForTrackTime() {
    // The speed is exactly 0 only while the body has stayed stopped since its last hit.
    if (!hasMoved || _speed != 0) return;
    StartMoving();
    step(engine().time().deltaTime());
    engine::log::info("Waiting For Track Push Speed is" + numberText(_speed));
}

} // namespace Game
