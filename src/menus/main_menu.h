// The main menu's controller: switches its panels, shows the coin balance, gives the first-run daily
// reward, gates the first-play advert and starts the modes and the challenge scene. The same component
// sits in gameplay scenes (`Gameplay` set), where it only keeps the store's coin label current.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/text.h"

#include <memory>
#include <string>

namespace menus {

class MainMenug : public engine::Component {
    HX_COMPONENT(MainMenug)
  public:
    static engine::Ref<MainMenug> instance;
    static constexpr float kPlayNowSeconds = 5.0f;
    static constexpr float kModeOneSeconds = 3.0f;
    static constexpr double kSaveModeDelaySeconds = 1.0;

    engine::ObjectRef mainMenuPanel;
    engine::ObjectRef modeSelection;
    engine::ObjectRef mode2levelSelection;
    engine::ObjectRef storePanel;
    engine::ObjectRef shopPanel;
    engine::ObjectRef SettingPanel;
    engine::ObjectRef ExitPanel;
    engine::ObjectRef LoadingPanel;
    engine::ObjectRef DailyReward;
    engine::Ref<engine::ui::Text> UserCash;
    engine::Ref<engine::ui::Text> StoreUserCash;
    engine::Ref<engine::ui::Text> DayText;
    bool Gameplay = false;
    // Store pages, from the build settings.
    std::string rateUsLink;
    std::string moreGamesLink;
    // The background load started by Loading, kept while it runs.
    std::shared_ptr<engine::SceneLoad> asyncLevelLoad;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;

    void PlayBtnToMode();
    void PlayNow();
    void playToMode();
    void backToPlay();
    void ModeOne();
    void bayclogButton();
    void ModeTwo();
    void AdsInt();
    void PlayButton();
    void PlaySaveMode();
    void openStore();
    void closeStore();
    void Shop();
    void ShopOff();
    void dailyLevelPanelOn();
    void loadinCall();
    void SettinFun();
    void SettingOff();
    void ExitFun();
    void ExitYes();
    void ExitNo();
    void RateUsButton();
    void RateUS();
    void MoreGamesButton();
    void VibrateON();
    void TextChange();
    void PlayClickSound() {}
    void RemoveAdsButton() {}

  private:
    void LoadMode2();
    // An interstitial for a player who has not progressed in either mode, if the advertising manager
    // exists; the mode is entered either way.
    void firstPlayInterstitial();
    engine::Routine Loading(std::string LevelName);
    void showCoins(engine::Ref<engine::ui::Text>& label);
};

} // namespace menus
