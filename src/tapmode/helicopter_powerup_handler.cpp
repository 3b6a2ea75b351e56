#include "tapmode/helicopter_powerup_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "tapmode/level_manager.h"
#include "tapmode/plane_controller.h"

namespace tapmode {

void HelicopterPowerupHandler::visit(engine::FieldVisitor& v) {
    v.field("target", target);
    v.field("targetTransform", targetTransform);
    v.field("targetPosition", targetPosition);
}

void HelicopterPowerupHandler::awake() {
    // The template itself sits inactive in the scene; only a copy made for a plane flies.
    LevelManager* manager = LevelManager::instance.get();
    engine::Object* plane = manager ? manager->HelicopterTarget.get() : nullptr;
    if (!plane) return;
    target = plane;
    targetTransform = plane;
    targetPosition = plane->transform().position() + engine::Vec3{0, kHoverHeight, 0};
    MoveTowardsTarget();
}

void HelicopterPowerupHandler::MoveTowardsTarget() {
    engine::Transform& t = transform();
    engine::Vec3 toward = targetPosition - t.position();
    toward.y = 0;
    if (toward.lengthSquared() > 1e-6f) t.setRotation(engine::Quat::lookRotation(toward.normalized()));
    engine().system<engine::TweenSystem>()
        .move(t, targetPosition, kApproachSeconds)
        .setEase(engine::Ease::OutQuad)
        .setSnapping(false)
        
        .onComplete([this] { AttachTarget(); });
}

void HelicopterPowerupHandler::AttachTarget() {
    engine::Object* plane = targetTransform.get();
    if (!plane) {
        // It left or was replaced while the helicopter flew in; there is nothing to carry.
        engine::log::warning("the helicopter's plane is gone before the pick-up");
        return;
    }
    // A plane still driving from an earlier tap stops where it is: its own moves would drag it out
    // from under the helicopter.
    if (PlaneController* controller = plane->getComponent<PlaneController>()) controller->liftedByHelicopter();
    plane->transform().setParent(&transform(), true);
    MoveTowardsEndPoint();
}

void HelicopterPowerupHandler::TookPlane() { MoveTowardsEndPoint(); }

void HelicopterPowerupHandler::MoveTowardsEndPoint() {
    LevelManager* manager = LevelManager::instance.get();
    engine::Object* end = manager ? manager->helicopterEndPoint.get() : nullptr;
    if (!end) {
        engine::log::error("no helicopter end place: the helicopter stays where it is");
        return;
    }
    const engine::Vec3 e = end->transform().position();
    engine::Transform& t = transform();
    engine::Vec3 toward = e - t.position();
    toward.y = 0;
    const engine::Quat facing = toward.lengthSquared() > 1e-6f ? engine::Quat::lookRotation(toward.normalized()) : t.rotation();
    auto& tweens = engine().system<engine::TweenSystem>();
    tweens.rotate(t, facing, kTurnSeconds).setEase(engine::Ease::InOutQuad).onComplete([this, e] {
        engine().system<engine::TweenSystem>()
            .move(transform(), e, kCarrySeconds)
            .setEase(engine::Ease::InOutQuad)
            .setSnapping(false)
            ;
    });
}

} // namespace tapmode
