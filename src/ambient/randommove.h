// A pedestrian's patrol: walks to each point of a looping list in turn and pauses a random time at each.
// A swipe-mode piece's hit volume ("carHit") touching the pedestrian loses the level.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace Game {

enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

class randommove : public engine::Component {
    HX_COMPONENT(randommove)
public:
    static constexpr float kArrivalDistance = 0.5f;

    std::vector<engine::ObjectRef> patrolPoints;
    float patrolWalkSpeed = 2;
    std::vector<std::string> patrolWalkAnimationList; // clip names; the walk is driven by "Walking"
    std::vector<std::string> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2;
    float delayAtPatrolPointMax = 5;
    bool onn = true;
    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = -1;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    engine::Vec3 GetCurrentDestination() const;
    void ChooseNextDestination();

private:
    void moveToNextPatrolPoint(float dt);
    void waitForNextMove(float dt);
};

} // namespace Game
