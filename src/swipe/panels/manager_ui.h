// The in-level panels of the swipe mode that are not screens: pause, level failed, the hammer panel and
// the hurdle advert offer; also arms the hammer and leaves the level. Operations are bound to buttons.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"

#include <memory>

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
