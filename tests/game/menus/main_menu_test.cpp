// The main menu on the game's own menu scene: first run, coins, the advert gate, panels and modes.
#include "ads/ads_manager.h"
#include "menus/main_menu.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "support/game_scenes.h"

using menus::MainMenug;

namespace {

// Opens the menu scene, calls its handlers directly or through their buttons, and reads the
// outcome from panels, store, log, recorded device and active scene. Handlers that wait are tested
// by stepping time to just before and just after the delay. A stored ThingsForOnce of 2 makes an
// opening count as a later one, which keeps the daily reward out of the way. The menu instance
// exists only after an opening, so openMenu comes before menu().
struct MainMenu : support::GameScenesTest {
    MainMenug& menu() { return *MainMenug::instance; }
    void openMenu() {
        open(content::kMainMenuIndex);
        frames(1);
        ASSERT_TRUE(MainMenug::instance);
    }
    // The manager outlives scene changes, so a test that adds one per round has to destroy it
    // itself.
    ads::AdsManager& addAdverts() {
        engine::Object& o = engine.world().createObject("Adverts");
        o.dontDestroyOnLoad();
        return o.addComponent<ads::AdsManager>();
    }
};

} // namespace

TEST_F(MainMenu, FirstOpeningShowsTheDailyRewardSendsTheEventAndKeepsTheScreenOn) {
    openMenu();
    EXPECT_TRUE(shown("Canvas/DailyReward"));
    // This value keeps the panel closed at the second opening below.
    EXPECT_EQ(store->getInt("ThingsForOnce"), 2);
    EXPECT_EQ(text("Canvas/DailyReward/Box/Day1/Title"), "Day 1");
    EXPECT_EQ(device().sleepTimeout, engine::SleepTimeout::NeverSleep);
    auto* events = engine::analytics(engine).recording();
    EXPECT_TRUE(events->contains(engine::ProgressionStatus::Start, "Hangarix Main Menu Started"));
    press("Canvas/DailyReward/Box/Close");
    EXPECT_FALSE(shown("Canvas/DailyReward"));

    openMenu(); // the menu again, later in the run or in another run
    EXPECT_FALSE(shown("Canvas/DailyReward"));
    press("Canvas/MainMenuPanel/Daily");
    EXPECT_TRUE(shown("Canvas/DailyReward")) << "still there when asked for";
    EXPECT_EQ(events->events().size(), 2u) << "one event per opening";
}

TEST_F(MainMenu, CoinLabelsFollowTheBalanceWithinAFrame) {
    store->setInt("newLevelReward", 40);
    openMenu();
    EXPECT_EQ(text("Canvas/TopBar/Coins/Amount"), "40");
    store->setInt("newLevelReward", 65);
    frames(1);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Amount"), "65");
    // The store's label has to follow even though nothing here opens the store panel.
    EXPECT_EQ(text("Canvas/StorePanel/Coins/Amount"), "65");
}

TEST_F(MainMenu, InAGameplaySceneOnlyTheStoreLabelIsKept) {
    engine::World& w = engine.world();
    // Inside one batch the Gameplay flag and the label pointers are all set before the batch ends.
    w.beginBatch();
    auto& m = w.createObject("Menu").addComponent<MainMenug>();
    m.Gameplay = true;
    auto& cash = w.createObject("Cash").addComponent<engine::ui::Text>();
    auto& storeCash = w.createObject("StoreCash").addComponent<engine::ui::Text>();
    engine::Object& daily = w.createObject("Daily");
    // Starts hidden with ThingsForOnce absent, the state in which an ordinary menu would show the
    // panel.
    daily.setActive(false);
    m.UserCash = &cash;
    m.StoreUserCash = &storeCash;
    m.DailyReward = &daily;
    w.endBatch();
    store->setInt("newLevelReward", 7);
    frames(2);
    EXPECT_FALSE(daily.activeSelf());
    EXPECT_FALSE(store->hasKey("ThingsForOnce"));
    EXPECT_TRUE(engine::analytics(engine).recording()->events().empty());
    // The cash label is wired up too, so an empty text means it was left alone, not that it was
    // missing.
    EXPECT_EQ(cash.text, "");
    EXPECT_EQ(storeCash.text, "7");
}

TEST_F(MainMenu, ModeOneOpensTheSwipeModeAfterThreeSecondsWithNoPieceCounted) {
    store->setInt("totalCarsDestroyed", 5);
    store->setInt("ThingsForOnce", 2);
    openMenu();
    press("Canvas/MainMenuPanel/SwipeMode");
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    seconds(2.9);
    EXPECT_EQ(scene(), "MainMenu");
    // Still 5 after 2.9 s: the count is cleared when the wait ends, not when the button is
    // pressed.
    EXPECT_EQ(store->getInt("totalCarsDestroyed"), 5);
    seconds(0.2);
    EXPECT_EQ(scene(), "GamePlay");
    EXPECT_EQ(store->getInt("totalCarsDestroyed"), 0);
}

TEST_F(MainMenu, FirstPlayAdvertOnlyForAPlayerWhoHasNotProgressedInEitherMode) {
    struct Case {
        int currentLevel, levelNo, removeAds;
        bool advert;
    };
    // Progress in one mode is enough to stop the advert in both: levelNo 3 or CurrentLevel 2 gives
    // no request. RemoveAds at 1 leaves the expected count of requests at one.
    const Case cases[] = {{0, 0, 0, true}, {0, 0, 1, true}, {0, 3, 0, false}, {2, 0, 0, false}};
    for (const Case& c : cases) {
        for (bool modeOne : {true, false}) {
            store->deleteAll();
            store->setInt("CurrentLevel", c.currentLevel);
            store->setInt("levelNo", c.levelNo);
            store->setInt("RemoveAds", c.removeAds);
            openMenu();
            // No frame runs between adding the manager and the handler, so the menu has to find it
            // at the moment of the call.
            ads::AdsManager& adverts = addAdverts();
            modeOne ? menu().ModeOne() : menu().ModeTwo();
            EXPECT_EQ(adverts.interstitialRequests, c.advert ? 1 : 0)
                << "CurrentLevel " << c.currentLevel << ", levelNo " << c.levelNo << ", mode "
                << (modeOne ? 1 : 2);
            EXPECT_TRUE(shown(modeOne ? "Canvas/LoadingPanel" : "Canvas/Mode2LevelSelection"));
            // Left alive, it would still be there in the next round and in the check without a
            // manager below.
            engine.world().destroy(adverts.object());
        }
    }
    // Without the advertising manager the mode is entered all the same.
    store->deleteAll();
    openMenu();
    menu().ModeTwo();
    EXPECT_TRUE(shown("Canvas/Mode2LevelSelection"));
}

TEST_F(MainMenu, PanelHandlers) {
    store->setInt("ThingsForOnce", 2);
    openMenu();
    struct Case {
        void (MainMenug::*handler)();
        const char* panel;
        bool panelShown;
        bool mainShown;
        const char* logLine;
    };
    // The rows run in order on the same menu and build on each other: Shop expects the main panel
    // visible because closeStore has just brought it back. A row moved or removed can change what
    // later rows see.
    const Case cases[] = {
        {&MainMenug::PlayBtnToMode, "ModeCanvas/ModeSelection", true, false, nullptr},
        {&MainMenug::backToPlay, "ModeCanvas/ModeSelection", false, true, "Back From Mode Selection"},
        {&MainMenug::openStore, "Canvas/StorePanel", true, false, "Store Open"},
        {&MainMenug::closeStore, "Canvas/StorePanel", false, true, "Store Close"},
        {&MainMenug::Shop, "Canvas/ShopPanel", true, true, nullptr},
        {&MainMenug::ShopOff, "Canvas/ShopPanel", false, true, nullptr},
        {&MainMenug::SettinFun, "Canvas/SettingPanel", true, true, nullptr},
        {&MainMenug::SettingOff, "Canvas/SettingPanel", false, true, nullptr},
        {&MainMenug::ExitFun, "Canvas/ExitPanel", true, true, nullptr},
        {&MainMenug::ExitNo, "Canvas/ExitPanel", false, true, nullptr},
        {&MainMenug::loadinCall, "Canvas/LoadingPanel", true, true, nullptr},
    };
    for (const Case& c : cases) {
        // Otherwise a line logged by an earlier row could satisfy this one.
        logs.clear();
        (menu().*c.handler)();
        EXPECT_EQ(shown(c.panel), c.panelShown) << c.panel;
        EXPECT_EQ(shown("Canvas/MainMenuPanel"), c.mainShown) << c.panel;
        if (c.logLine) {
            EXPECT_TRUE(logs.contains(c.logLine)) << c.logLine;
        }
    }
    EXPECT_EQ(store->getInt("firstPlay"), 1) << "set by opening the settings";

    menu().RateUsButton();
    menu().MoreGamesButton();
    // Stops here if a link did not open, as the next lines index both entries.
    ASSERT_EQ(device().openedUrls.size(), 2u);
    EXPECT_EQ(device().openedUrls[0].find("https://"), 0u);
    EXPECT_NE(device().openedUrls[0], device().openedUrls[1]);
    // VibratePreference is not stored yet, and absent counts as on. After the 0 below, the same
    // call must leave the count at 1.
    menu().VibrateON();
    EXPECT_EQ(device().vibrations, 1);
    store->setInt("VibratePreference", 0);
    menu().VibrateON();
    EXPECT_EQ(device().vibrations, 1);
    menu().ExitYes();
    // The device only records the wish to quit, so the test can go on to check it.
    EXPECT_TRUE(device().quitRequested);
}

TEST_F(MainMenu, PlayNowStillShowsTheModesWhenBackWasPressedMeanwhile) {
    store->setInt("ThingsForOnce", 2);
    openMenu();
    menu().PlayNow();
    EXPECT_TRUE(shown("Canvas/LoadingPanel"));
    seconds(2);
    menu().backToPlay();
    // Going back at 2 s hides the modes but does not cancel PlayNow's pending call, which has to
    // show them by 5.1 s.
    seconds(3.1);
    EXPECT_TRUE(shown("ModeCanvas/ModeSelection"));
    EXPECT_FALSE(shown("Canvas/MainMenuPanel"));
    EXPECT_FALSE(shown("Canvas/LoadingPanel"));
    EXPECT_TRUE(logs.contains("Mode Selection On"));
}

TEST_F(MainMenu, ChallengesLoadAfterOneRealSecondWhateverTheTimeScale) {
    store->setInt("ThingsForOnce", 2);
    openMenu();
    // A wait in scaled time would last 1 / 0.25 = 4 real seconds; the load must begin between 0.9
    // s and 1.1 s.
    engine.time().timeScale = 0.25f;
    menu().PlaySaveMode();
    seconds(0.9);
    // Empty until the wait is over, so it tells the start of the load apart from its end.
    EXPECT_FALSE(menu().asyncLevelLoad);
    seconds(0.2);
    ASSERT_TRUE(menu().asyncLevelLoad);
    seconds(1.0);
    EXPECT_EQ(scene(), "SaveMode");
}

TEST_F(MainMenu, LeavingTheMenuDropsItsPendingCalls) {
    store->setInt("ThingsForOnce", 2);
    openMenu();
    menu().ModeOne();
    engine.scenes().loadScene("SaveMode");
    // Runs past the three seconds of ModeOne; a surviving call would have switched to GamePlay.
    seconds(4);
    EXPECT_EQ(scene(), "SaveMode") << "the 3-second call died with the menu";
}
