#include "swipe/car_collision_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace Game {

engine::Ref<CarCollisionHandler> CarCollisionHandler::instance;

void CarCollisionHandler::awake() {
    if (!instance) instance = this;
}

void CarCollisionHandler::HandleCollision(const CollisionEvent& e) {
    hitDone = true;
    engine::log::info(hitDone ? "Hit statusTrue" : "Hit statusFalse");
    engine::Transform& t = transform();
    auto& tweens = engine().system<engine::TweenSystem>();
    // A running shake snaps back to its start rotation, a running back-off to its end position.
    tweens.kill(t, true);
    const engine::Vec3 l = t.inverseTransformDirection(e.Direction);
    tweens.punchRotation(t, {-l.z, l.y, l.x}, kShakeSeconds, 1, 1.0f).setId(t);
    if (CheckIsHitFromSides(e.DotProduct)) return;
    // Away from the contact: back for a hit ahead, forward for a hit behind.
    const float away = -e.DotProduct >= 0 ? 1.0f : -1.0f;
    const engine::Vec3 to = t.localPosition() + t.forward() * (kBackOffDistance * away);
    tweens.moveLocal(t, to, kBackOffSeconds).setSnapping(false).setId(t).setUpdateInPhysics(true);
}

} // namespace Game
