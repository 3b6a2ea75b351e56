// A tap-mode plane: a tap sends it straight along its nose; at a turn marker it turns right or left as
// its turn code says and goes on along a world axis; another plane met while moving crashes it (it is
// wound back by its path recorder), a pedestrian loses the level, and the world border takes it out of
// the level, which counts it.
#pragma once

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/media/material.h"
#include "platform/tween/tween_handle.h"

#include <vector>

namespace engine {
class Rigidbody;
class TweenSystem;
} // namespace engine

namespace tapmode {

class LevelManager;
class PathRecorder;

class PlaneController : public engine::Component {
    HX_COMPONENT(PlaneController)
public:
    // Reaction bubbles: crashes draw from the first three, exits from the three after the unused fourth.
    static constexpr int kCrashReactionFirst = 0, kCrashReactionLast = 2;
    static constexpr int kExitReactionFirst = 4, kExitReactionLast = 6;
    static constexpr float kReactionSeconds = 2.0f;
    static constexpr float kResetRearmSeconds = 1.0f;
    static constexpr int kFixedMaterialLevels = 50; // levels 0 to 49 have a fixed body material

    engine::ObjectRef thisPlane;
    engine::Ref<engine::Rigidbody> thisPlaneRb;
    float speed = 1;    // seconds of one straight move
    float distance = 1; // world units of one straight move
    float distanceForTurn = 0;
    int turn = 0;
    std::vector<engine::ObjectRef> turnSprites;
    std::vector<engine::Material> materials;
    std::vector<engine::ObjectRef> emojiArray;
    engine::AudioClipPtr planeExitSound, skidSound, crashSound, clickSound;
    engine::ObjectRef hintGlow;
    engine::ObjectRef hintTesting;
    int initialValueOfTurn = 0;
    int movementDirection = 0;
    bool triggerEnable = true;
    bool isMoving = false;
    bool isCloseUturn = false;
    bool planePowerupActive = false;
    // Hangs under the helicopter: only the world border still acts on it.
    bool isCarried = false;
    engine::Ref<PathRecorder> planePath;
    engine::Ref<LevelManager> levelManager;
    std::vector<engine::TweenHandle> activeAnimations;

    // The most recently started turn of any plane; kept, never read by a plane.
    static engine::TimelineHandle globalRotationSequence;

    PlaneController() = default;
    // A copy is a freshly created plane: it takes what is authored (and the turn code as it is now),
    // not the state of a move, a crash or a helicopter choice.
    PlaneController(const PlaneController& other);

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    void SetSprites();
    void MovePlane();
    void CheckPlaneTurn();
    void RightRotation();
    void LeftRotation();
    void RotatePlane(float angle);
    void CheckMovementDirection(float nextY_Rotation);
    static float GetAbsoluteAngle(float currentAngle);
    // The movement direction code of the heading `nextY_Rotation` (degrees), or `unchanged` when it
    // names none of the four.
    static int directionCodeOf(float nextY_Rotation, int unchanged);
    // The heading of a body about the vertical axis, in [0, 360).
    static float headingOf(const engine::Transform& body);
    void TurnOnTrigger();
    void ResetValues();

    void StopPlane();
    void TurnOFF();
    void DestroyPlane();
    void SetMaterials(int levelNo);
    // The material for a level; null when the list is too short for the index chosen.
    const engine::Material* GetMaterial(int levelNo);
    void RestartPlaneMovement();
    // Sends for the helicopter to lift this plane.
    void HelicopterPowerup();
    // The helicopter has picked the plane up: its own moves and turns end where it is.
    void liftedByHelicopter();

    // Sends the hint probe along this plane's route; its verdict so far (true: the plane can leave).
    bool CheckForHints();
    // Lights the hint glow: this plane can leave now.
    void HintPowerup();

    // The turn a code makes at a marker: 1 right, -1 left, 0 none; `next` becomes the code after it.
    static int turnSide(int code, int& next);
    // The turn of a body (a plane's or its probe's), built and started: the half-second swing by `angle`
    // with an advance of `advance` along the old heading and a half-second pause, and from 0.5 s the
    // leg of `distance` in `seconds` along the world axis of direction code `direction`, aimed from
    // where the body is now. Runs in the physics step.
    static engine::TimelineHandle startTurn(engine::TweenSystem& tweens, engine::Transform& body, float angle, float advance, int direction,
                                            float distance, float seconds);

    // The world direction of a movement direction code, or false for an unknown code.
    static bool directionOf(int code, engine::Vec3& direction);

private:
    void tapTest();
    void crash();
    void leave();
    void play(const engine::AudioClipPtr& clip);
    void showReaction(int first, int last);
    engine::Transform& body();
};

} // namespace tapmode
