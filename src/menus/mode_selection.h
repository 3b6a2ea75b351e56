// The mode-selection screen of the main menu (shown in landscape): a player card, a row of modes with
// highlights and locks bought with score points, and a next button leading to an environment or a
// level panel, from which the career scene opens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace menus {

class ModeSelection : public engine::Component {
    HX_COMPONENT(ModeSelection)
  public:
    static engine::Ref<ModeSelection> instance;
    static constexpr int kModePrice = 10000;

    engine::Ref<engine::ui::Image> PlayerImage;
    std::vector<std::string> allImagesForPlayer;
    engine::Ref<engine::ui::Text> PlayerName;
    engine::Ref<engine::ui::Text> cash;
    std::vector<engine::ObjectRef> ModeHovers;
    std::vector<engine::ObjectRef> ModeUnlock;
    engine::ObjectRef ModeSelectionPanel, EnvSelectionPanel, levelselectionpanel, NextBtn, LevelPanel, NXT, ModeP,
        ModeB, h1, h2, h3, h4;
    engine::ObjectRef LoadingDailog;
    engine::Ref<engine::ui::Image> LoadingFiller;
    std::shared_ptr<engine::SceneLoad> asyncLevelLoad;
    engine::Ref<engine::AudioSource> myAudio;
    engine::Ref<engine::AudioSource> selectSound;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;

    void SelectMode(int value);
    void NextBtnFun();
    void NewMode();
    void MODD();
    void ModeUnlocker(int a);
    void mode(int index); // mode0 to mode8: "clickmode" = index + 1
    void UnlockModes();
    void dronePref();
    void dronePrefon();
    void PlayClickSound();
    void BackToMainMenu();
    void loadscene();
    void AdButton() {}
    void adss() {}

  private:
    engine::Routine Loading(std::string scene);
    void showHover(int mode);
};

} // namespace menus
