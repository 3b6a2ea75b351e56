// A plane's hint probe: a hidden stand-in under the plane that, once shown, drives the plane's route the
// way the plane would (straight moves, the same turn codes at the same markers, only faster) and comes
// to a verdict: out over the world border (the plane can leave), or stopped by another plane or at the
// end of its moves (it cannot). It lives on a layer of its own, so the real game never feels it.
#pragma once

#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace tapmode {

class LevelManager;
class PlaneController;

class PlaneHintController : public engine::Component {
    HX_COMPONENT(PlaneHintController)
public:
    // The probes' physics layer: it meets planes, markers and the border, and nothing else.
    static constexpr const char* kLayer = "HintProbe";
    // Markers count again this long after a turn began, for a probe without a plane to follow.
    static constexpr float kRearmSeconds = 0.5f;

    engine::ObjectRef thisPlaneHint;
    engine::Ref<engine::Rigidbody> thisPlaneHintRb;
    float speed = 1;    // seconds of one straight move
    float distance = 1; // world units of one straight move
    // The advance along the old heading during a turn: the plane's own, so that the probe's legs after
    // a turn run on the plane's taxiways.
    float distanceForTurn = 1;
    int turn = 0;
    int initialValueOfTurn = 0;
    int movementDirection = 0;
    bool triggerEnable = true;
    bool isMoving = false;
    bool hintStatusReady = false;
    bool planeCanMove = false;
    engine::Ref<LevelManager> levelManager;

    // The most recently started turn of any probe; kept, never read (a probe stops only its own).
    static engine::TimelineHandle globalRotationSequence;

    PlaneHintController() = default;
    // A copy is a probe at rest: the authored values, its authored turn code, no run and no verdict.
    PlaneHintController(const PlaneHintController& other);

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    // The verdict: true when the probe got out, so the plane can leave. False until it is known.
    bool GetHintStatus() const { return hintStatusReady && planeCanMove; }
    void MakeHintStatus() { hintStatusReady = true; }
    void ResetValues();
    void TurnOnTrigger();
    // Takes the turn code of the plane it belongs to.
    void SetValueOfTurn();
    void MovePlane();
    void CheckPlaneTurn();
    void RightRotation();
    void LeftRotation();
    void RotatePlane(float angle);
    void CheckMovementDirection(float nextY_Rotation);
    // Stops this probe's own moves and turn where they are.
    void StopPlane();
    // Hidden again under its plane, where the plane stands, with its authored turn code: ready for the
    // next hint.
    void PutBack();

private:
    float rearmSeconds() const;
    void decide(bool canMove);
    void backToMeetingPoint(const engine::Collider& marker);
    engine::Transform& body();
    PlaneController* ownPlane() const;

    bool woke_ = false;
    bool runPending_ = false;
};

} // namespace tapmode
