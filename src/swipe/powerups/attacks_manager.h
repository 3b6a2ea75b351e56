// The older obstacle switch: hides the level's obstacle for a while, gated by the stored
// "DisableHurdles", which nothing in the game sets.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace Game {

class AttacksManager : public engine::Component {
    HX_COMPONENT(AttacksManager)
public:
    bool HammerPower = false;
    bool Hurdles = false;
    engine::Ref<engine::ui::Text> HurdlesText;
    engine::Ref<engine::ui::Text> MovingObjects;
    engine::Ref<engine::ui::Text> Hammer;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void HurdlesOFF();
};

} // namespace Game
