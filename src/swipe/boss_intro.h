// A boss level opens with a banner in the middle of the screen that says how many moves there are; the
// first boss level a player meets adds one line on what the budget means (then the stored
// "BossMovesExplained" is 1). The banner drops in, stays a moment and lifts away.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

#include <string>

namespace Game {

class BossIntro : public engine::Component {
    HX_COMPONENT(BossIntro)
public:
    static constexpr float kShowSeconds = 2.4f;
    static constexpr float kExplainedShowSeconds = 4.0f;
    static constexpr float kSlideSeconds = 0.3f;

    engine::ObjectRef banner;
    engine::Ref<engine::ui::Text> movesText;
    engine::Ref<engine::ui::Text> explanationText;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    static std::string movesLine(int moves) { return std::to_string(moves) + " moves"; }
    static std::string explanation(int moves) {
        return "Each swipe uses one of your " + std::to_string(moves) + " moves.";
    }

private:
    float shown_ = 0;
    float showFor_ = kShowSeconds;
    float restY_ = 0;
};

} // namespace Game
