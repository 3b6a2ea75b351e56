// A piece's own power-up parts: the trail set that "ParticleUnlocked" picks, a hammer it can carry and a
// blast it can show. Nothing in the game writes "ParticleUnlocked" or "HammerValue", so unless they are
// set by other means every trail set and the hammer stay hidden.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace Game {

class powers : public engine::Component {
    HX_COMPONENT(powers)
public:
    static engine::Ref<powers> instance;
    static constexpr float kBlastSeconds = 3.0f;

    std::vector<engine::ObjectRef> CarBackParticles; // the trail sets of "ParticleUnlocked" 1 to 4
    bool HammerPower = false;
    engine::ObjectRef Hammer;
    engine::ObjectRef BlastParticle;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void HammerAttack();
    // Shows the blast and removes the piece 3 seconds later.
    void BlastWorking();
};

} // namespace Game
