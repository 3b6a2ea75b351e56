// On the hammer object (and the bursts): removes its object `delayTime` seconds after its first frame,
// and hands the two events of the hammer's swing to the scene's smash component.
#pragma once

#include "platform/core/component.h"

namespace Game {

class DestroyThis : public engine::Component {
    HX_COMPONENT(DestroyThis)
public:
    // The function names the swing's events carry.
    static constexpr const char* kExplodeEvent = "hammmerexploderCall";
    static constexpr const char* kParticleEvent = "hammmerParticleCall";

    float delayTime = 1;

    void visit(engine::FieldVisitor& v) override { v.field("delayTime", delayTime); }
    void awake() override;
    void start() override;

    void hammmerexploderCall();
    void hammmerParticleCall();
};

} // namespace Game
