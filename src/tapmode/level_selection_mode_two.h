// One button of the tap mode's level list in the main menu. It reads its level from its own name,
// "Level (" + n + ")" for level index n - 1, shows its open or locked look and its number from the
// stored progress, and on a click stores the level and opens the tap scene behind the loading panel.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"

#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
}

namespace tapmode {

class LevelSelectionModeTwo : public engine::Component {
    HX_COMPONENT(LevelSelectionModeTwo)
public:
    static constexpr int kTapModeScene = 3;

    // The button's first three children: 0 the open look, 1 the locked look, 2 the number's label.
    std::vector<engine::ObjectRef> levelStatus;
    int levelNo = 0; // -1 when the name does not follow the rule: the button stays locked
    engine::Ref<engine::ui::Button> thisLevelButton;
    engine::Ref<engine::AudioSource> clickSound;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void GetLevelNo();
    void GetLevelsStatusImages();
    void SetLevelStatus();
    void OnClickLevel();
    void LoadScene();

    // The level index a button's name stands for, or -1.
    static int levelOfName(std::string_view name);
};

} // namespace tapmode
