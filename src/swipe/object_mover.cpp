/*
 * Listens to the input provider's press event from start until destruction. Each report casts a
 * ray at the touch position, and the Movable on the body it meets receives the swipe and decides
 * what it means.
 */
#include "swipe/object_mover.h"

#include "platform/core/camera.h"
#include "platform/physics/physics_system.h"
#include "swipe/movable.h"
#include "swipe/player_input_provider.h"

namespace Game {

void ObjectMover::visit(engine::FieldVisitor& v) {
    v.field("_camera", _camera);
    v.field("_carMask", _carMask);
    v.field("_playerInputProvider", _playerInputProvider);
}

void ObjectMover::start() {
    if (PlayerInputProvider* p = _playerInputProvider.get())
        p->FingerPressed.subscribe(*this, [this](engine::Touch t) { OnFingerPressed(t); });
}

void ObjectMover::onDestroy() {
    if (PlayerInputProvider* p = _playerInputProvider.get()) p->FingerPressed.unsubscribeAll(*this);
}

engine::Vec3 ObjectMover::swipeDirection(const engine::Touch& touch) {
    // Screen y becomes world z: a delta of (3, 4) pixels gives (0.6, 0, 0.8), whatever the
    // camera's heading.
    const engine::Vec2 s = touch.deltaPosition.normalized();
    return {s.x, 0, s.y};
}

void ObjectMover::OnFingerPressed(const engine::Touch& touch) {
    engine::Camera* camera = _camera.get();
    if (!camera) return;
    auto hit = engine().system<engine::PhysicsSystem>().raycastFromCamera(
        *camera, touch.position, kPickDistance, engine::physics::LayerMask(_carMask));
    if (!hit) return;
    engine::Object* picked = hit->bodyObject();
    Movable* movable = picked ? picked->getComponent<Movable>() : nullptr;
    // Leaving before HandleSwipe matters because that call spends a stored move, so a swipe over
    // anything without a Movable costs nothing.
    if (!movable) return;
    movable->HandleSwipe(swipeDirection(touch));
}

} // namespace Game
