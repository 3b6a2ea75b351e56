/*
 * Raises CarFinished with the entering object, then hands _vfx to playBurst.
 */
#include "swipe/car_finish_trigger.h"

#include "swipe/effects.h"

namespace Game {

void CarFinishTrigger::onTriggerEnter(const engine::TriggerContact& contact) {
    CarFinished.raise(engine::ObjectRef(contact.object));
    playBurst(_vfx);
}

} // namespace Game
