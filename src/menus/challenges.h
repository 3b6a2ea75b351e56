// The challenge list of the main menu: nine buttons, pressable once the swipe levels unlocked them.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"

#include <vector>

namespace Game {

class Challenges : public engine::Component {
    HX_COMPONENT(Challenges)
  public:
    static engine::Ref<Challenges> Instance;

    engine::ObjectRef Loading;
    std::vector<engine::Ref<engine::ui::Button>> ChallengesBtns; // challenge n at n - 1
    std::vector<engine::ObjectRef> ChallengesBtnsLocks;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;

    void SelectLevel(int levelNo);
};

} // namespace Game
