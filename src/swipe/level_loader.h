// The swipe scene's loader: spawns the template of the stored current level, picks its scenery, marks
// boss levels, labels the level and unlocks challenges; pays the reward when the level is won and shows
// the level-complete panel; goes to the next level, restarts or returns home.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace Game {

class LevelLoader : public engine::Component {
    HX_COMPONENT(LevelLoader)
public:
    static engine::Ref<LevelLoader> instance;
    static constexpr float kSpawnDelaySeconds = 0.01f;
    static constexpr float kSuccessDelaySeconds = 2.0f;
    static constexpr float kHomeDelaySeconds = 8.0f;
    static constexpr int kRewardStep = 5;
    static constexpr int kBonusReturnLevel = 15;

    std::shared_ptr<engine::SceneLoad> asyncLevelLoad;
    // One template per level number; a slot left empty is a level that could not be built.
    std::vector<engine::ObjectRef> levelBtns;
    std::vector<engine::ObjectRef> ENV;
    std::vector<engine::ObjectRef> ENV_SpwanPoints;
    std::vector<engine::ObjectRef> ENVProps;
    engine::Ref<engine::ui::Text> levelRewardText;
    engine::Ref<engine::ui::Text> totalRewardText;
    engine::Ref<engine::ui::Text> failedTotalReward;
    engine::Ref<engine::ui::Text> levelText;
    engine::ObjectRef levelCompl;
    engine::ObjectRef BossMode;
    engine::ObjectRef Loading;
    engine::ObjectRef tMovesLeft;
    // Told to the player when the current level's template is missing (its file could not be read).
    engine::ObjectRef levelUnavailable;
    engine::Ref<engine::ui::Text> levelUnavailableText;
    std::string levelProblem;
    // Store pages of other games, opened by the level-complete panel's buttons.
    std::vector<std::string> gameLinks;
    bool addcash = true;
    int rewardForCurrentLevel = 0;
    engine::ObjectRef spawnedLevel;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void SpawnLevel();
    void levelRestart();
    void BackHome();
    void NextLevel();
    void SelectLevel(int levelNo);
    void LevelSuccess();
    void DoubleReward() {}
    void LevelRewardsCoin();
    void OpenGameLink(int index);

    engine::Routine LoadingScene();
    engine::Routine NextLevelLoading();

    // The level a bonus-level win returns to: the one after the level that earned the bonus.
    static int bonusReturnLevel(int lastUnlockedLevel);

private:
    void Resetting();
    // The index of the level this scene plays: the stored one, clamped to the levels there are.
    int playedLevel() const;
    int GetLevelReward();
    void AddRewardInTotalCash(int reward);
    void applyScenery(int level);
    void show(const engine::ObjectRef& o, bool shown);
};

} // namespace Game
