// The challenge scene's level manager: a won challenge adds its coins to the player's score, plays the
// win effect and shows the complete panel; a lost one shows the failed panel.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
} // namespace engine

namespace menus {

class Level_Manager : public engine::Component {
    HX_COMPONENT(Level_Manager)
  public:
    static engine::Ref<Level_Manager> instance;

    engine::ObjectRef CarsParent;
    std::vector<engine::ObjectRef> CarList;
    engine::ObjectRef levelComp;
    engine::ObjectRef levelFailed;
    engine::ObjectRef BossMode;
    engine::ObjectRef tMovesLeft;
    engine::Ref<engine::Animator> levelEndAnimation;
    int levelCoins = 0;
    engine::Ref<engine::ParticleSystem> vfxWin;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;

    void LevelCompleted();
    void LevelFailed();
};

// Swaps the level object when "newCurrentLevel" is changed from elsewhere.
class _levelManagement : public engine::Component {
    HX_COMPONENT(_levelManagement)
  public:
    int currentLevel = 0;
    std::vector<engine::ObjectRef> levels;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    void NextLevel();
    void RestartLevel();
};

// Opens the scene whose build index is stored under "Level".
class parkingLevels : public engine::Component {
    HX_COMPONENT(parkingLevels)
  public:
    void PlayButton();
};

} // namespace menus
