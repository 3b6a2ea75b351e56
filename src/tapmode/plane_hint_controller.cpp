#include "tapmode/plane_hint_controller.h"

#include "levels/tap/rules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_system.h"
#include "tapmode/level_manager.h"
#include "tapmode/plane_controller.h"

#include <algorithm>
#include <cmath>

namespace tapmode {

namespace rules = content::tap_rules;

engine::TimelineHandle PlaneHintController::globalRotationSequence;

PlaneHintController::PlaneHintController(const PlaneHintController& o)
    : engine::Component(o), speed(o.speed), distance(o.distance), distanceForTurn(o.distanceForTurn),
      turn(o.woke_ ? o.initialValueOfTurn : o.turn) {}

void PlaneHintController::visit(engine::FieldVisitor& v) {
    v.field("thisPlaneHint", thisPlaneHint);
    v.field("thisPlaneHintRb", thisPlaneHintRb);
    v.field("speed", speed);
    v.field("distance", distance);
    v.field("distanceForTurn", distanceForTurn);
    v.field("turn", turn);
    v.field("initialValueOfTurn", initialValueOfTurn);
    v.field("movementDirection", movementDirection);
    v.field("triggerEnable", triggerEnable);
    v.field("isMoving", isMoving);
    v.field("hintStatusReady", hintStatusReady);
    v.field("planeCanMove", planeCanMove);
    v.field("levelManager", levelManager);
}

void PlaneHintController::awake() {
    woke_ = true;
    initialValueOfTurn = turn;
    thisPlaneHint = &object();
    thisPlaneHintRb = object().getComponent<engine::Rigidbody>();
    SetValueOfTurn();
}

// Each time it is shown the probe sets out afresh from where its plane stands, with the plane's code.
void PlaneHintController::onEnable() {
    SetValueOfTurn();
    movementDirection = 0;
    triggerEnable = true;
    isMoving = false;
    hintStatusReady = false;
    planeCanMove = false;
    runPending_ = true;
}

void PlaneHintController::start() { levelManager = LevelManager::instance; }

void PlaneHintController::update() {
    if (runPending_) {
        runPending_ = false;
        MovePlane();
        return;
    }
    // Its moves are over and it is still on the field: this plane does not get out.
    if (isMoving && !hintStatusReady && !engine().system<engine::TweenSystem>().isTweening(body())) decide(false);
}

engine::Transform& PlaneHintController::body() {
    if (engine::Rigidbody* rb = thisPlaneHintRb.get()) return rb->transform();
    return transform();
}

PlaneController* PlaneHintController::ownPlane() const {
    engine::Transform* parent = transform().parent();
    return parent ? parent->object().getComponentInParent<PlaneController>() : nullptr;
}

void PlaneHintController::SetValueOfTurn() {
    if (const PlaneController* plane = ownPlane()) turn = plane->turn;
}

void PlaneHintController::TurnOnTrigger() { triggerEnable = true; }

void PlaneHintController::ResetValues() {
    turn = initialValueOfTurn;
    TurnOnTrigger();
}

void PlaneHintController::MovePlane() {
    engine::Transform& t = body();
    engine().system<engine::TweenSystem>().moveBody(t, t.position() + t.forward() * distance, speed).setEase(engine::Ease::Linear);
    isMoving = true;
}

void PlaneHintController::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !isMoving || hintStatusReady) return;
    const engine::Object& other = *contact.object;
    if (other.compareTag("RoadEndTrigger") && triggerEnable) {
        triggerEnable = false;
        if (turn != 0 && contact.collider) backToMeetingPoint(*contact.collider);
        CheckPlaneTurn();
    } else if (other.compareTag("Player")) {
        // It sets out from inside its own plane.
        const PlaneController* mine = ownPlane();
        if (!mine || &mine->object() != &other) decide(false);
    } else if (other.compareTag("WorldBorder")) {
        decide(true);
    }
}

// The probe runs many times faster than a plane, so a physics step may carry it well past the point
// where its nose met the marker; the turn starts from that point, as the plane's does, or the legs
// after it would run beside the plane's taxiway.
void PlaneHintController::backToMeetingPoint(const engine::Collider& marker) {
    const engine::Collider* mine = object().getComponent<engine::Collider>();
    if (!mine) return;
    engine::Transform& t = body();
    engine::Vec3 f = t.forward();
    f.y = 0;
    if (f.lengthSquared() < 1e-6f) return;
    f = f.normalized();
    const engine::physics::Aabb a = mine->bounds(), b = marker.bounds();
    auto reach = [&f](const engine::physics::Aabb& box, float side) {
        const engine::Vec3 centre = (box.min + box.max) * 0.5f, half = (box.max - box.min) * 0.5f;
        return dot(centre, f) + side * (half.x * std::abs(f.x) + half.z * std::abs(f.z));
    };
    const float past = reach(a, 1) - reach(b, -1);
    const float step = speed > 0 ? distance / speed * engine().time().fixedDeltaTime : 0;
    if (past > 0 && past <= step + 1e-3f) t.setPosition(t.position() - f * past);
}

void PlaneHintController::CheckPlaneTurn() {
    if (turn == 0) return;
    StopPlane();
    int next = turn;
    const int side = PlaneController::turnSide(turn, next);
    if (side > 0) RightRotation();
    else if (side < 0) LeftRotation();
    turn = next;
}

void PlaneHintController::RightRotation() {
    CheckMovementDirection(PlaneController::headingOf(body()) + 90);
    RotatePlane(90);
}

void PlaneHintController::LeftRotation() {
    CheckMovementDirection(PlaneController::headingOf(body()) - 90);
    RotatePlane(-90);
}

void PlaneHintController::CheckMovementDirection(float nextY_Rotation) {
    movementDirection = PlaneController::directionCodeOf(nextY_Rotation, movementDirection);
}

void PlaneHintController::RotatePlane(float angle) {
    const engine::TimelineHandle turning =
        PlaneController::startTurn(engine().system<engine::TweenSystem>(), body(), angle, distanceForTurn,
                                   movementDirection, distance, speed);
    // On the physics clock with the moves, so that it falls on the same point of the leg however fast
    // the probe runs.
    turning.insertCallback(rearmSeconds(), [this] { TurnOnTrigger(); });
    globalRotationSequence = turning;
}

// Markers count again where they would for the plane: it is re-armed half a second after a turn began
// for a close U-turn (as its leg begins), else a second after it, half a second into its leg. The probe
// runs its legs faster, so it is re-armed at the point of the leg the plane would have reached; a
// marker the plane passes unarmed is passed by the probe too.
float PlaneHintController::rearmSeconds() const {
    const PlaneController* plane = ownPlane();
    if (!plane || plane->speed <= 0) return kRearmSeconds;
    const float planeRearm = plane->isCloseUturn ? rules::kCloseRearmSeconds : rules::kRearmSeconds;
    return rules::kTurnSeconds + std::max(0.0f, planeRearm - rules::kTurnSeconds) * speed / plane->speed;
}

void PlaneHintController::StopPlane() { engine().system<engine::TweenSystem>().kill(body()); }

void PlaneHintController::decide(bool canMove) {
    triggerEnable = false;
    isMoving = false;
    StopPlane();
    planeCanMove = canMove;
    hintStatusReady = true;
}

void PlaneHintController::PutBack() {
    StopPlane();
    runPending_ = false;
    isMoving = false;
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalRotation(engine::Quat::identity());
    object().setActive(false);
    ResetValues();
}

} // namespace tapmode
