// Notes a plane's pose every frame it changes, and after a crash winds the plane back along those poses,
// one a frame, then replaces it by a fresh copy standing on its parking place with its authored turn code.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <stack>

namespace tapmode {

class PlaneController;

// A position and a rotation.
struct Pose {
    engine::Vec3 position;
    engine::Quat rotation = engine::Quat::identity();
};

class PathRecorder : public engine::Component {
    HX_COMPONENT(PathRecorder)
public:
    static constexpr float kSamePositionSquared = 1e-10f;
    static constexpr float kSameRotationDot = 0.999999f;
    static constexpr float kStepSeconds = 0.001f;

    bool followThePath = false;
    bool isFollowing = false;
    std::stack<engine::Vec3> positions;
    std::stack<engine::Quat> rotations;
    engine::Vec3 lastPosition;
    engine::Quat lastRotation = engine::Quat::identity();
    engine::ObjectRef thisPlane;
    engine::Ref<tapmode::PlaneController> PlaneController;
    Pose initialPostition;
    engine::ObjectRef initialPlane;
    bool spawnOnlyOnce = false;

    PathRecorder() = default;
    // A copy records anew: no path, no wind-back, its own copy still to make.
    PathRecorder(const PathRecorder& other) : engine::Component(other) {}

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void MoveOnPath();
    void CheckPosition();
    void SpawnNewPlane();
    void KeepPlaneMoving();

private:
    void endWindBack();
};

} // namespace tapmode
