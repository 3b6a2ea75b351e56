// The challenge scene's picker and labels: the chosen challenge's level is shown, the level label reads
// the stored challenge level number, and the plain level label holds a number and its text.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace menus {

class SaveMLevelSelection : public engine::Component {
    HX_COMPONENT(SaveMLevelSelection)
  public:
    std::vector<engine::ObjectRef> levelBtns; // by challenge index

    void visit(engine::FieldVisitor& v) override;
    void start() override;
};

class LevelNumber_SaveMode : public engine::Component {
    HX_COMPONENT(LevelNumber_SaveMode)
  public:
    int levelNumber = 1;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
};

// A level's number and its label; it has no behaviour of its own.
class LevelNumber_i : public engine::Component {
    HX_COMPONENT(LevelNumber_i)
  public:
    int levelNumber = 1;
    engine::Ref<engine::ui::Text> levelText;

    void visit(engine::FieldVisitor& v) override;
};

} // namespace menus
