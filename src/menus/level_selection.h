// The swipe levels' list in the main menu: the last unlocked level's button is shown and those past
// it hidden, and while the list is shown "CurrentLevel" is held at the last unlocked level.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace menus {

class LevelSelection : public engine::Component {
    HX_COMPONENT(LevelSelection)
  public:
    std::vector<engine::ObjectRef> levelBtns; // by swipe level index
    int unlocklevels = 0;
    int currentLevel = 0;
    int lastUnlockedLevel = 0;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override { refresh(); }

    void SelectLevel(int levelNo);
    void NextLevel();

  private:
    void refresh();
};

} // namespace menus
