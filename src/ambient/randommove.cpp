/*
 * Walks a route as a loop of two states that update() steps once per frame. moveToNextPatrolPoint
 * turns and steps towards the current point and, on arrival, draws a pause; waitForNextMove counts
 * it down, picks the next point and switches back. The contact hook works apart from this loop.
 */
#include "ambient/randommove.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/media/animator.h"
#include "swipe/panels/manager_ui.h"

namespace Game {

void randommove::visit(engine::FieldVisitor& v) {
    v.field("patrolPoints", patrolPoints);
    v.field("patrolWalkSpeed", patrolWalkSpeed);
    v.field("patrolWalkAnimationList", patrolWalkAnimationList);
    v.field("patrolIdleAnimationList", patrolIdleAnimationList);
    v.field("delayAtPatrolPointMin", delayAtPatrolPointMin);
    v.field("delayAtPatrolPointMax", delayAtPatrolPointMax);
    v.field("onn", onn);
    v.field("patrolBehaviorState", patrolBehaviorState);
    v.field("patrolPointIndex", patrolPointIndex);
    v.field("timeToWaitBeforeNextMove", timeToWaitBeforeNextMove);
}

void randommove::start() {
    // Stays on through the pauses too.
    if (engine::Animator* animator = object().getComponent<engine::Animator>()) animator->setBool("Walking", true);
    // Replaces whatever state the visited fields held, so the patrol begins by walking to point 0.
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1;
}

void randommove::update() {
    // A pedestrian without a route has nowhere to go and stands where it is.
    if (!onn || patrolPoints.empty()) return;
    const float dt = engine().time().deltaTime();
    if (patrolBehaviorState == PatrolBehaviorState::MovingToNextPatrolPoint)
        moveToNextPatrolPoint(dt);
    else
        waitForNextMove(dt);
}

engine::Vec3 randommove::GetCurrentDestination() const {
    // With no usable point the walker's own position is the destination. The next step then ends
    // well within the arrival distance (speed 2 for 0.02 seconds is 0.04), so it pauses and goes
    // on to the next point.
    if (patrolPointIndex < 0 || patrolPointIndex >= int(patrolPoints.size())) return transform().position();
    const engine::Object* point = patrolPoints[size_t(patrolPointIndex)].get();
    return point ? point->transform().position() : transform().position();
}

void randommove::ChooseNextDestination() {
    ++patrolPointIndex;
    // Wraps to the start: three points are visited as 0, 1, 2, 0.
    if (patrolPointIndex >= int(patrolPoints.size())) patrolPointIndex = 0;
}

void randommove::moveToNextPatrolPoint(float dt) {
    engine::Transform& t = transform();
    const engine::Vec3 destination = GetCurrentDestination();
    // Facing includes the vertical: a point above or below tilts the walker towards it.
    const engine::Vec3 facing = (destination - t.position()).normalized();
    // Exactly on the point there is no direction to look in, so the old facing is kept.
    if (facing.lengthSquared() > 0) t.setRotation(engine::Quat::lookRotation(facing));
    t.setPosition(t.position() + t.forward() * (patrolWalkSpeed * dt));
    // Steps seldom land exactly on the point, so anything nearer than 0.5 counts as arrived.
    if (engine::distance(t.position(), destination) < kArrivalDistance) {
        timeToWaitBeforeNextMove = engine().random().range(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
    }
}

void randommove::waitForNextMove(float dt) {
    timeToWaitBeforeNextMove -= dt;
    // The index moves on only when the pause ends; until then it still names the point just
    // reached.
    if (timeToWaitBeforeNextMove < 0) {
        ChooseNextDestination();
        patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    }
}

// Neither `onn` nor the patrol state is checked, so a standing pedestrian can be hit too.
void randommove::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !contact.object->compareTag("carHit")) return;
    if (ManagerUI* panels = ManagerUI::instance.get()) panels->LevelFailed(ManagerUI::kPedestrianHit);
}

} // namespace Game
