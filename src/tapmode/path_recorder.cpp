/*
 * Records each change of the plane's pose on two stacks and, once followThePath is set, pops them
 * step by step to move the plane back along its way. When the stacks run empty, the plane is put
 * at its start and replaced there by a fresh copy. KeepPlaneMoving() makes the same replacement
 * without the way back, and spawnOnlyOnce lets only one of the two happen.
 */
#include "tapmode/path_recorder.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "tapmode/levels_data.h"
#include "tapmode/plane_controller.h"

namespace tapmode {

namespace {

bool samePosition(engine::Vec3 a, engine::Vec3 b) {
    return (a - b).lengthSquared() < PathRecorder::kSamePositionSquared;
}

bool sameRotation(const engine::Quat& a, const engine::Quat& b) {
    return engine::dot(a, b) > PathRecorder::kSameRotationDot;
}

} // namespace

void PathRecorder::visit(engine::FieldVisitor& v) {
    v.field("followThePath", followThePath);
    v.field("isFollowing", isFollowing);
    v.field("lastPosition", lastPosition);
    v.field("lastRotation", lastRotation);
    v.field("thisPlane", thisPlane);
    v.field("PlaneController", PlaneController);
    v.field("initialPlane", initialPlane);
    v.field("spawnOnlyOnce", spawnOnlyOnce);
}

void PathRecorder::awake() {
    initialPostition = {transform().position(), transform().rotation()};
    initialPlane = &object();
}

void PathRecorder::start() {
    PlaneController = object().getComponent<tapmode::PlaneController>();
    thisPlane = &object();
    // The starting pose is only remembered for comparison, not pushed, which is why
    // CheckPosition() has to restore the start after the last step.
    lastPosition = transform().position();
    lastRotation = transform().rotation();
}

void PathRecorder::update() {
    const engine::Vec3 p = transform().position();
    const engine::Quat r = transform().rotation();
    // Recording goes on during the way back, so a pose just restored may be pushed again. The next
    // step pops it without moving the plane, and the stacks still run empty.
    if (!samePosition(p, lastPosition) || !sameRotation(r, lastRotation)) {
        positions.push(p);
        rotations.push(r);
        lastPosition = p;
        lastRotation = r;
    }
    // isFollowing keeps later frames from starting a second chain of steps while one is running.
    if (followThePath && !isFollowing) {
        isFollowing = true;
        MoveOnPath();
    }
}

void PathRecorder::MoveOnPath() {
    if (positions.empty() || rotations.empty()) {
        endWindBack();
        return;
    }
    // Both stacks are pushed and popped together, so their tops always belong to the same moment.
    transform().setPosition(positions.top());
    transform().setRotation(rotations.top());
    positions.pop();
    rotations.pop();
    invoke("MoveOnPath", kStepSeconds, [this] { MoveOnPath(); });
}

void PathRecorder::endWindBack() {
    CheckPosition();
    followThePath = false;
    isFollowing = false;
    if (tapmode::PlaneController* plane = PlaneController.get()) plane->ResetValues();
    if (!spawnOnlyOnce) {
        spawnOnlyOnce = true;
        SpawnNewPlane();
    }
}

void PathRecorder::CheckPosition() {
    if (!samePosition(transform().position(), initialPostition.position))
        transform().setPosition(initialPostition.position);
}

void PathRecorder::SpawnNewPlane() {
    engine::Object* plane = initialPlane.get();
    if (!plane) return;
    // Back under the level's planes, so the level's plane list still holds the plane.
    engine::Transform* parent = plane->transform().parent();
    // The plane may hang under something else by now, such as the helicopter; its current parent
    // serves only when the level offers none.
    if (LevelsData* data = LevelsData::instance.get())
        if (engine::Object* planes = data->planesParent.get()) parent = &planes->transform();
    engine::World& world = plane->world();
    // The copy is made first, since the old plane is its template.
    world.instantiate(*plane, initialPostition.position, initialPostition.rotation, parent);
    world.destroy(*plane);
}

void PathRecorder::KeepPlaneMoving() {
    if (spawnOnlyOnce) return;
    spawnOnlyOnce = true;
    SpawnNewPlane();
}

} // namespace tapmode
