/*
 * Switches on parts a piece already carries: one trail set at wake-up, the hammer and the blast
 * when asked.
 */
#include "swipe/powerups/powers.h"

#include "platform/core/engine.h"
#include "store/stored.h"

namespace Game {

engine::Ref<powers> powers::instance;

void powers::visit(engine::FieldVisitor& v) {
    v.field("CarBackParticles", CarBackParticles);
    v.field("HammerPower", HammerPower);
    v.field("Hammer", Hammer);
    v.field("BlastParticle", BlastParticle);
}

void powers::awake() {
    if (!instance) instance = this;
    const int set = store::getInt(store::keys::ParticleUnlocked);
    // Values 1 to 4 map to indexes 0 to 3; 0, or 3 with only two sets listed, shows nothing.
    if (set < 1 || set > 4 || size_t(set) > CarBackParticles.size()) return;
    if (engine::Object* trail = CarBackParticles[size_t(set - 1)].get()) trail->setActive(true);
}

void powers::HammerAttack() {
    if (store::getInt(store::keys::HammerValue) == 0) return;
    // This is the component's own field; the stored key of the same name is not written here.
    HammerPower = true;
    if (engine::Object* h = Hammer.get()) h->setActive(true);
}

void powers::BlastWorking() {
    if (engine::Object* b = BlastParticle.get()) b->setActive(true);
    engine().world().destroy(object(), kBlastSeconds);
}

} // namespace Game
