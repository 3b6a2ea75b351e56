// A label that counts up to the player's score, five steps a second, when it is shown.
#pragma once

#include "platform/core/component.h"

namespace engine::ui {
class Text;
}

namespace menus {

class CoinCounter : public engine::Component {
    HX_COMPONENT(CoinCounter)
  public:
    static engine::Ref<CoinCounter> Instance;
    static constexpr double kFirstStepSeconds = 0.1;
    static constexpr double kStepSeconds = 0.2;

    int StartingValue = 0;
    engine::Ref<engine::ui::Text> Score;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;

    engine::Routine Filler();

  private:
    int FinalValue = 0;
};

} // namespace menus
