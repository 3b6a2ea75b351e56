#include "swipe/powerups/destroy_this.h"

#include "platform/core/engine.h"
#include "platform/media/animator.h"
#include "swipe/powerups/click_destroy.h"

namespace Game {

void DestroyThis::awake() {
    // A copy's animator has no handlers of its own, so each copy binds its events when it is made.
    if (engine::Animator* animator = object().getComponent<engine::Animator>()) {
        animator->onEvent(kExplodeEvent, *this, [this] { hammmerexploderCall(); });
        animator->onEvent(kParticleEvent, *this, [this] { hammmerParticleCall(); });
    }
}

void DestroyThis::start() { engine().world().destroy(object(), delayTime); }

void DestroyThis::hammmerexploderCall() {
    if (ClickDestroy* smash = ClickDestroy::instance.get()) smash->exploderCall();
}

void DestroyThis::hammmerParticleCall() {
    if (ClickDestroy* smash = ClickDestroy::instance.get()) smash->particleCall();
}

} // namespace Game
