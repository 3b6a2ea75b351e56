// The volume at the end of the exit path: reports every object that enters it, whatever it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/media/particle_system.h"

namespace Game {

class CarFinishTrigger : public engine::Component {
    HX_COMPONENT(CarFinishTrigger)
public:
    engine::Ref<engine::ParticleSystem> _vfx; // the finish burst, played on every entry
    engine::Event<engine::ObjectRef> CarFinished;

    void visit(engine::FieldVisitor& v) override { v.field("_vfx", _vfx); }
    void onTriggerEnter(const engine::TriggerContact& contact) override;
};

} // namespace Game
