// The level-complete panel's progress bar towards the next reward: every fifth level of the first fifty
// fills a stage and unlocks a reward flag (two hurdle uses, two hammers or the bonus level), shown on
// the reward panel; the player claims it with a rewarded video.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace menus {

class RewardScript : public engine::Component {
    HX_COMPONENT(RewardScript)
  public:
    static constexpr double kBarDelaySeconds = 1.5;
    static constexpr float kRewardDelaySeconds = 3.0f;
    // How fast the fill grows towards its target, in bar lengths per real second.
    static constexpr float kFillPerSecond = 2.0f;

    engine::ObjectRef RewardPanel;
    engine::Ref<engine::ui::Text> RewardText;
    engine::Ref<engine::ui::Image> RewardImage;
    std::vector<std::string> RewardString;
    std::vector<std::string> RewardSprite;
    engine::Ref<engine::ui::Image> ProgressionBar;
    engine::Ref<engine::ui::Text> ProgressText;
    std::vector<std::string> Progress;
    std::vector<float> ProgressRate;
    int LevelNumber = 0;
    engine::ObjectRef Slider;
    engine::ObjectRef Rewards;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    // Closes the reward panel once the reward it shows has been claimed.
    void update() override;

    void Check();
    void GiveReward();

    float currentFill() const { return CurrentFillAmount; }

  private:
    engine::Routine fillBar();

    float CurrentFillAmount = 0;
    float TargetFillAmount = 0;
    std::string shownFlag_; // the flag of the reward on the panel; empty when none is shown
};

} // namespace menus
