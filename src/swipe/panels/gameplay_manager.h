// Opens a swipe level (banner and the analytics start event), reports a failed level, and holds the
// boss-level and "Kiddy" switches bound to buttons.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

namespace Game {

class GameplayManager : public engine::Component {
    HX_COMPONENT(GameplayManager)
public:
    static engine::Ref<GameplayManager> Instance;
    static constexpr int kKiddyPrice = 1000;
    static constexpr float kNoticeSeconds = 4.0f;

    engine::ObjectRef LevelCompletePanel;
    std::vector<engine::ObjectRef> CompletePanelEmoji;
    std::vector<engine::ObjectRef> CompletePanelHeader;
    engine::ObjectRef CompletePanelHeaderText;
    engine::ObjectRef NotEnoughCoins;
    engine::ObjectRef LevelFailPanel;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void SubtractCoinsForKiddy();
    void MeetKiddy();
    void DelayMethod();
    void LevelFail();
    void BossLevelPlayPressed();
    void CheckReward() {}
    void UpdateWorking() {}
    void GiveLevelCompleteRewards() {}

    // "Bayclog Level " + the last unlocked level + the status word, with nothing between them.
    static std::string progressionText(int lastUnlockedLevel, const char* status);
};

} // namespace Game
