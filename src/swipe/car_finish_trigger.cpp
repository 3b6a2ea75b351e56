#include "swipe/car_finish_trigger.h"


namespace Game {

void CarFinishTrigger::onTriggerEnter(const engine::TriggerContact& contact) {
    CarFinished.raise(engine::ObjectRef(contact.object));
    if (engine::ParticleSystem* burst = _vfx.get()) burst->play(true);
}

} // namespace Game
