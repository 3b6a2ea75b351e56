// The stars of a won swipe level: the level-complete panel shows the swipes used against the level's
// proven fewest and up to three stars, and keeps each level's best stars under "LevelStars" + the
// level index, which the level list shows.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace menus {

std::string levelStarsKey(int level);
// 0 for a level never won (or a stored value outside 0..3, which is logged).
int storedLevelStars(int level);

class LevelStars : public engine::Component {
    HX_COMPONENT(LevelStars)
  public:
    // Fewest swipes of each level by index; a level without one shows its swipes and no stars.
    std::vector<int> bestSwipes;
    std::vector<engine::Ref<engine::ui::Image>> stars;
    engine::ObjectRef starRow;
    engine::Ref<engine::ui::Text> swipesText;
    engine::Color earned = engine::Color::hex(0xFFC83D);
    engine::Color missed = engine::Color::hex(0x0E1730);
    int shown = 0;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
};

} // namespace menus
