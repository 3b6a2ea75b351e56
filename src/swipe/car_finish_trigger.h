// The volume at the end of the exit path: reports every object that enters it, whatever it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Game {

class CarFinishTrigger : public engine::Component {
    HX_COMPONENT(CarFinishTrigger)
public:
    engine::ObjectRef _vfx; // the finish burst, played on every entry
    engine::Event<engine::ObjectRef> CarFinished;

    void visit(engine::FieldVisitor& v) override { v.field("_vfx", _vfx); }
    void onTriggerEnter(const engine::TriggerContact& contact) override;
};

} // namespace Game
