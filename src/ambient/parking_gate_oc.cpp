/*
 * Turns contacts into animator flags whatever the object is: entering sets "up", leaving sets
 * "down" and then clears "up".
 */
#include "ambient/parking_gate_oc.h"

namespace Game {

void ParkingGateOC::onTriggerEnter(const engine::TriggerContact&) {
    if (engine::Animator* anim = _parkingAnim.get()) anim->setBool(kUp, true);
}

void ParkingGateOC::onTriggerExit(const engine::TriggerContact&) {
    if (engine::Animator* anim = _parkingAnim.get()) {
        anim->setBool(kDown, true);
        anim->setBool(kUp, false);
    }
}

} // namespace Game
