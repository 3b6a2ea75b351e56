/*
 * Hides the hurdle by deactivating its whole object, then relies on a delayed call to bring it
 * back. The first obstacle to awake becomes the shared Instance, and later ones do not replace it.
 */
#include "swipe/obstacle.h"

#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"
#include "store/stored.h"

namespace Game {

engine::Ref<Obstacle> Obstacle::Instance;

void Obstacle::awake() {
    if (!Instance) Instance = this;
}

void Obstacle::HandleCollision() { engine().system<engine::TweenSystem>().kill(transform(), true); }

void Obstacle::DisableHurdles() {
    // The stored value is just a gate: any value but 0 passes, and hiding does not use it up.
    if (store::getInt(store::keys::DisableHurdles) == 0) return;
    object().setActive(false);
    invoke("EnableAgain", kHiddenSeconds, [this] { EnableAgain(); });
}

void Obstacle::EnableAgain() { object().setActive(true); }

} // namespace Game
