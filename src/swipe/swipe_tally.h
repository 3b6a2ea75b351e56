// Counts the swipes of the level being played: every drop of the move count "totalMoves" is a swipe
// (a boss level's budget, or moves granted, raise it and count nothing).
#pragma once

#include "platform/core/component.h"

namespace Game {

class SwipeTally : public engine::Component {
    HX_COMPONENT(SwipeTally)
  public:
    static engine::Ref<SwipeTally> instance;

    int swipes = 0;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

  private:
    int last_ = 0;
};

} // namespace Game
