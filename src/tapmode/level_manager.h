// The tap scene's level manager: creates the copy of the level to play, counts moves and departed
// planes, decides win and loss, pays coins for first-time wins, drives the labels and buttons, and
// offers pause, skip, restart, next and home.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace tapmode {

class LevelManager : public engine::Component {
    HX_COMPONENT(LevelManager)
public:
    static engine::Ref<LevelManager> instance;
    static constexpr float kLevelDataDelaySeconds = 2.0f;
    static constexpr float kHomeDelaySeconds = 8.0f;
    static constexpr int kRewardStep = 5;
    static constexpr int kTutorialLevel = 1;
    // The longest a hint makes the player wait: a probe still out by then counts as stuck.
    static constexpr float kHintWaitSeconds = 2.5f;

    int levelNo = 0;
    // One template per level index; an empty slot is a level whose file could not be read.
    std::vector<engine::ObjectRef> levelsPrefab;
    engine::ObjectRef helicopterPrefab;
    engine::ObjectRef HelicopterTarget;
    engine::ObjectRef helicopterSpawnpoint;
    engine::ObjectRef helicopterEndPoint;
    bool isHelicopterPowerup = false;
    bool isHintPowerup = false;
    engine::Ref<engine::ui::Text> heliPowerupText;
    engine::Ref<engine::ui::Text> noOfMovesText;
    engine::Ref<engine::ui::Text> levelNoText;
    engine::Ref<engine::ui::Text> coinsText;
    std::vector<engine::ObjectRef> planesInLevel;
    bool isPaused = false;
    engine::ObjectRef losePanel;
    engine::ObjectRef winPanel;
    int totalPlanes = 0;
    std::shared_ptr<engine::SceneLoad> asyncLevelLoad;
    engine::Ref<engine::ui::Text> totalRewardsWin;
    engine::Ref<engine::ui::Text> totalRewardsFail;
    engine::Ref<engine::ui::Text> levelRewardsWin;
    engine::Ref<engine::ui::Text> levelRewardsFail;
    engine::Ref<engine::ui::Text> coins;
    engine::ObjectRef tutorialWindow;
    engine::ObjectRef tutorialLevel;
    // The interface the tutorial window opens in (the scene's canvas).
    engine::ObjectRef tutorialWindowParent;
    engine::ObjectRef heliPowerButton;
    engine::ObjectRef heliAdPowerButton;

    // Told to the player when the level's template is missing, with why (for the log).
    engine::ObjectRef levelUnavailable;
    engine::Ref<engine::ui::Text> levelUnavailableText;
    std::string levelProblem;
    // Shown while the home action waits and loads.
    engine::ObjectRef loadingPanel;
    // Store pages of two other games.
    std::vector<std::string> gameLinks;
    engine::ObjectRef spawnedLevel;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;

    void GetLevelData();
    void SetAllTextValue();
    void LevelWinCheck();
    void RemakePlanesArray();
    void LevelFailed();
    void LevelWin();
    void SetRewards();

    void OnPressNext();
    void OnPressRestart();
    void OnPressHome();
    void OnPressPauseAndResume(engine::Object* pausePanel);
    void OnPressSkipLevel(float delay);
    void OnPressHelicopterPowerup();
    void OnPressGameLink(int index);
    // The hint: lights the planes that can leave now. A press while one runs is ignored.
    void OnPressHintPowerUp();
    void StartAnalyzingHints();
    bool analyzingHints() const { return analyzingHints_; }

    engine::Routine Loading(std::string LevelName);
    engine::Routine AnalyzingHints();

    // The template index played for a level index: itself while there is a template for it, else one
    // drawn at random from those there are.
    int templateIndex(int level);

private:
    bool analyzingHints_ = false;

    void payFirstWin();
    void createLevel(int index);
};

} // namespace tapmode
