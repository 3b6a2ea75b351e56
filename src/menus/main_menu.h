// The main menu's controller: switches its panels, shows the coin balance, gives the first-run daily
// reward, gates the first-play advert and starts the modes and the challenge scene. The same component
// sits in gameplay scenes (`Gameplay` set), where it serves the pack shop and the store's coin label.
// The shop's actions are in main_menu_shop.cpp.
#pragma once

#include "menus/pack_catalogue.h"
#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/text.h"

#include <memory>
#include <string>
#include <vector>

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

    // The pack shop. StorePanels: 0 currency, 1 trails, 2 planes, 3 subscription, 4 purchase message,
    // 5 purchase with video. The pack lists are indexed by lock index (pack n at n - 1).
    static constexpr int kPurchaseMessagePanel = 4;
    static constexpr int kPurchaseWithVideoPanel = 5;
    static constexpr const char* kNotEnoughCoins = "You Don't Have Enough Coins";
    std::vector<engine::ObjectRef> StorePanels;
    std::vector<engine::ObjectRef> CarsPackLocks;
    std::vector<engine::ObjectRef> UnlockedButton;
    std::vector<engine::ObjectRef> ParticlesLocks;
    std::vector<engine::ObjectRef> ParticlesUnlocked;
    std::vector<engine::ObjectRef> CheckMarkBtn;
    std::vector<engine::ObjectRef> CheckMarkBtnOnParticles;
    engine::Ref<engine::ui::Text> PurchaseText;
    // Prices and unlock keys of the packs on sale.
    PackCatalogue packs;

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

    void CurrencyPanel();
    void TrailsPanel();
    void PlanesPanel();
    void SubscriptionPanel();
    void PurchasePanel();
    void PurchaseWithVideoPanelOn();
    void PurchaseWithVideoPanelOff();
    void LockedPlanesPackSelection(int lockedPackIndex);
    void UnlockedPlanesPackSelection(int packIndex);
    void updatelocksofPlanesPacks();
    void LockedParticlesPackSelection(int lockedParticlesPackIndex);
    void UnlockedParticlesPackSelection(int particlesIndex);
    void updatelocksofParticlesPacks();

  private:
    void LoadMode2();
    // An interstitial for a player who has not progressed in either mode, if the advertising manager
    // exists; the mode is entered either way.
    void firstPlayInterstitial();
    engine::Routine Loading(std::string LevelName);
    void showCoins(engine::Ref<engine::ui::Text>& label);
    void showStorePanel(int index, bool shown);
    void storeTab(int index);
    void notEnoughCoins();
};

} // namespace menus
