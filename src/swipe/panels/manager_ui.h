// The in-level panels of the swipe mode that are not screens: pause, level failed, the hammer panel and
// the hurdle advert offer; also arms the hammer and leaves the level. Operations are bound to buttons.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"

#include <memory>
#include <string>

namespace engine::ui {
class Text;
}

namespace Game {

class ManagerUI : public engine::Component {
    HX_COMPONENT(ManagerUI)
public:
    static engine::Ref<ManagerUI> instance;

    engine::ObjectRef levelComplete;
    engine::ObjectRef levelFail;
    engine::ObjectRef Paused;
    engine::ObjectRef beforerewardMsg;
    engine::ObjectRef useHammerPower;
    // The level-failed panel's line that says why the level was lost.
    engine::Ref<engine::ui::Text> failReasonText;
    std::shared_ptr<engine::SceneLoad> asyncLevelLoad;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    // Asks for an interstitial (the advert rule decides), then shows the pause panel; time runs on.
    void levelPaused();
    void levelResumed();
    void backHome();
    void Restart();
    // Reloads the level's own scene; no stored progress changes.
    void levelRestart();
    void LevelFailed();
    // The same, saying why in words (the first reason of a level stays).
    void LevelFailed(const std::string& reason);
    static constexpr const char* kOutOfMoves = "You ran out of moves.";
    static constexpr const char* kPedestrianHit = "A plane hit a pedestrian.";
    void hammerVidpanelOn();
    void hammerVidpanelOff();
    void useHammerPowerMode();
    void rewardVidpanelOn();
    void rewardVidpanelOff();
    // The pause panel's sound button: the same switch as the settings' (the preferences' `Sound`).
    void SoundON();
    void SoundoFF();
    void PlayButton() {}
    void playToMode();
    void backToPlay();

private:
    engine::Routine loadInBackground(std::string scene);
    void show(engine::ObjectRef& panel, bool shown);
};

} // namespace Game
