/*
 * Writes the stored DisableHurdles value into its label once, at awake, and passes the button's
 * request to the shared Obstacle, which checks that same value before hiding.
 */
#include "swipe/powerups/attacks_manager.h"

#include "store/stored.h"
#include "swipe/obstacle.h"

#include <string>

namespace Game {

void AttacksManager::visit(engine::FieldVisitor& v) {
    v.field("HammerPower", HammerPower);
    v.field("Hurdles", Hurdles);
    v.field("HurdlesText", HurdlesText);
    v.field("MovingObjects", MovingObjects);
    v.field("Hammer", Hammer);
}

void AttacksManager::awake() {
    if (engine::ui::Text* t = HurdlesText.get()) t->text = std::to_string(store::getInt(store::keys::DisableHurdles));
}

void AttacksManager::HurdlesOFF() {
    // Records the request, not its outcome: it becomes true even when there is no obstacle or the
    // stored value is 0.
    Hurdles = true;
    if (Obstacle* obstacle = Obstacle::Instance.get()) obstacle->DisableHurdles();
}

} // namespace Game
