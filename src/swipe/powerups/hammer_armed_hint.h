// While the hammer is armed (the stored "HammerPower" is 1) a banner asks the player to tap a plane,
// and the hammer button glows, pulsing, so it is plain that the next tap smashes.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"

namespace Game {

class HammerArmedHint : public engine::Component {
    HX_COMPONENT(HammerArmedHint)
public:
    static constexpr const char* kHintText = "Tap a plane to smash it";

    engine::ObjectRef hint;
    engine::Ref<engine::ui::Image> buttonImage;
    engine::Color armedColor = engine::Color::hex(0xFFC83D);

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    static bool armed();

private:
    engine::Color restColor_;
    float clock_ = 0;
};

} // namespace Game
