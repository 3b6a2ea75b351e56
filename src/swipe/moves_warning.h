// The moves-left label turns the warning colour and beats when three moves or fewer are left.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

namespace Game {

class MovesWarning : public engine::Component {
    HX_COMPONENT(MovesWarning)
public:
    static constexpr int kWarnAt = 3;

    engine::Color warningColor = engine::Color::hex(0xFF5A4F);

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    engine::Color restColor_;
    float clock_ = 0;
};

} // namespace Game
