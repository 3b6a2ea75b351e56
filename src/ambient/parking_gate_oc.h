// The parking barrier at the exit: its arm goes up while something stands in its volume and down when
// that leaves. The animation graph turns the "up" and "down" parameters into the motion.
#pragma once

#include "platform/core/component.h"
#include "platform/media/animator.h"

namespace Game {

class ParkingGateOC : public engine::Component {
    HX_COMPONENT(ParkingGateOC)
public:
    static constexpr const char* kUp = "up";
    static constexpr const char* kDown = "down";

    engine::Ref<engine::Animator> _parkingAnim;

    void visit(engine::FieldVisitor& v) override { v.field("_parkingAnim", _parkingAnim); }
    void onTriggerEnter(const engine::TriggerContact& contact) override;
    // "down" stays set once a piece has left; the graph lowers the arm while "up" is off.
    void onTriggerExit(const engine::TriggerContact& contact) override;
};

} // namespace Game
