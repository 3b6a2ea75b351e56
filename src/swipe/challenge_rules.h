// What makes a challenge of the challenge scene: a swipe level played on a budget of swipes. Its win
// (the level's won flag) goes to the level manager's LevelCompleted; spending the budget without
// clearing the lot goes to LevelFailed once the last pieces have had time to arrive.
#pragma once

#include "platform/core/component.h"

namespace engine::ui {
class Text;
}

namespace Game {

class ChallengeRules : public engine::Component {
    HX_COMPONENT(ChallengeRules)
  public:
    static constexpr float kLastSwipeSeconds = 4.0f;

    int budget = 0;
    engine::Ref<engine::ui::Text> movesLeft;
    bool won = false;
    bool failed = false;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

  private:
    float spentFor_ = 0;
};

} // namespace Game
