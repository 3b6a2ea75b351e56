// The splash timer, the consent screen, the level switcher and the frame rate.
#include "ads/ads_manager.h"
#include "ads/consent_script.h"
#include "app/application_controller.h"
#include "app/fake_loading.h"
#include "app/level_load.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "support/game_fixture.h"

namespace {

// An empty component to put in the switcher's list. Its inherited enabled flag is all that the
// level test looks at.
class Switch : public engine::Component {
    HX_COMPONENT(Switch)
};

// Registers a small splash, built by code each time it is loaded, and an empty menu. Their order
// gives the build indexes, 0 for the splash and 1 for the menu, and the tests follow the start of
// the app by the active index.
struct AppShell : support::GameTest {
    AppShell() {
        engine.scenes().addScene("Splash", [](engine::Engine& e) {
            engine::World& w = e.world();
            engine::Object& root = w.createObject("Splash");
            root.addComponent<app::ApplicationController>();
            auto& timer = root.addComponent<app::fake_loading>();
            timer.loadingBar = &w.createObject("Bar");
            engine::Object& consent = w.createObject("Consent");
            // The timer is given the consent object, because the timer has to hold back while the
            // dialog under it is open.
            timer.consent = &consent;
            auto& script = consent.addComponent<ads::ConsentScript>();
            script.PrivacyPolicyLink = "https://hangarix.example/privacy";
            script.TermConditionsLink = "https://hangarix.example/terms";
            w.createObject("Dialog", &consent.transform());
            w.createObject("Loading", &consent.transform()).setActive(false);
        });
        engine.scenes().addScene("MainMenu", [](engine::Engine&) {});
    }
    // The splash has been built; its components start in the next frame.
    void launch() { engine.scenes().loadNow(0); }
    // Finds the dialog by its path and dereferences the result, so it may be called only while the
    // splash is loaded.
    bool dialogShown() { return engine.world().find("Consent/Dialog")->activeInHierarchy(); }
    int scene() { return engine.scenes().activeScene().buildIndex; }
};

} // namespace

TEST_F(AppShell, SplashTimerWaitsForTheConsentAnswer) {
    launch();
    frames(1);
    EXPECT_EQ(device().targetFrameRate, 60);
    EXPECT_TRUE(dialogShown()) << "fresh install: the consent dialog waits for an answer";
    EXPECT_FALSE(engine.world().find("Bar")->activeSelf()) << "the bar would show from under the dialog";
    // Twice the ten seconds of the timer, so an open dialog has to stop it altogether and not just
    // delay it.
    seconds(20);
    EXPECT_EQ(scene(), 0);
    EXPECT_TRUE(dialogShown());
    engine.world().find("Consent")->getComponent<ads::ConsentScript>()->No();
    frames(1);
    EXPECT_EQ(scene(), 1) << "the answer opens the menu";
}

TEST_F(AppShell, SplashOpensTheMenuAfterTenSecondsWithoutADialog) {
    launch();
    frames(1);
    // The dialog is closed by hand without an answer, so the consent screen does not open the menu
    // and the timer is left to do it.
    engine.world().find("Consent/Dialog")->setActive(false);
    frames(1);
    EXPECT_TRUE(engine.world().find("Bar")->activeSelf());
    // 9.8 and then 0.3 seconds put the checks on either side of the ten-second mark.
    seconds(9.8);
    EXPECT_EQ(scene(), 0);
    seconds(0.3);
    EXPECT_EQ(scene(), 1);
}

TEST_F(AppShell, ConsentAcceptedOnceIsSkippedOnLaterStarts) {
    engine::Object& adsObject = engine.world().createObject("Ads");
    // The manager has to outlive the splash, the menu and the second splash, so that its banner
    // count covers both starts.
    adsObject.dontDestroyOnLoad();
    auto& adverts = adsObject.addComponent<ads::AdsManager>();
    launch();
    frames(1);
    // This pointer belongs to the first splash. It must not be used after the frame in which the
    // menu replaces that scene.
    auto* consent = engine.world().find("Consent")->getComponent<ads::ConsentScript>();
    consent->openPrivacyPolicy();
    consent->openTermPolicy();
    EXPECT_EQ(device().openedUrls, (std::vector<std::string>{"https://hangarix.example/privacy",
                                                             "https://hangarix.example/terms"}));
    consent->Yes();
    // Yes swaps the dialog for the loading picture and asks for the banner inside the call; the
    // scene itself changes in the next frame.
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(engine.world().find("Consent/Loading")->activeInHierarchy());
    EXPECT_EQ(adverts.adaptiveBannerRequests, 1);
    frames(1);
    EXPECT_EQ(scene(), 1);
    EXPECT_EQ(store->getInt("IsFirstTime"), 1);

    launch(); // the next start of the app
    frames(1);
    EXPECT_EQ(scene(), 1) << "passed straight through in its first frame";
    EXPECT_EQ(adverts.adaptiveBannerRequests, 1) << "no banner from this screen now";
}

TEST_F(AppShell, ConsentDeclinedComesBackAtEveryStart) {
    for (int start = 0; start < 2; ++start) {
        // A changed time scale left over from earlier play would slow the splash, so starting it
        // has to set the scale back to 1.
        engine.time().timeScale = 0.5f;
        launch();
        frames(1);
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        ASSERT_TRUE(dialogShown()) << "start " << start;
        engine.world().find("Consent")->getComponent<ads::ConsentScript>()->No();
        frames(1);
        EXPECT_EQ(scene(), 1);
        // Declining stores nothing, not even a 0, so the next start looks like a fresh install and
        // asks again.
        EXPECT_FALSE(store->hasKey("IsFirstTime"));
    }
}

TEST_F(AppShell, LevelSwitcherPlaysOnlyTheChosenLevelAndStoresItsIndex) {
    engine::Object& o = engine.world().createObject("Levels");
    auto& load = o.addComponent<app::LevelLoad>();
    std::vector<Switch*> animators;
    for (int i = 0; i < 3; ++i) {
        animators.push_back(&engine.world().createObject("L" + std::to_string(i)).addComponent<Switch>());
        load.levels.push_back(animators.back());
    }
    struct Case {
        int number;
        std::vector<bool> enabled;
    };
    // The level number counts from 1 and the stored index from 0, so 2 enables the middle object
    // and stores 1. Numbers outside the list switch every level off, yet their index is stored all
    // the same: 4 gives 3 and -7 gives -8.
    for (const Case& c :
         {Case{2, {false, true, false}}, Case{1, {true, false, false}}, Case{0, {false, false, false}},
          Case{4, {false, false, false}}, Case{-7, {false, false, false}}}) {
        load.nextLevel(c.number);
        for (size_t i = 0; i < animators.size(); ++i)
            EXPECT_EQ(animators[i]->enabled(), c.enabled[i]) << c.number;
        // No case expects the fallback of 99, so a key that was not written fails the check.
        EXPECT_EQ(store->getInt("parkinglevels", 99), c.number - 1);
    }
    // The list still has three entries, the first of them now dead, and level 1 asks for that very
    // one.
    engine.world().destroy(animators[0]->object());
    load.nextLevel(1); // a destroyed level object is skipped
}

TEST_F(AppShell, ConsentScreenWithoutItsDialogPassesThroughInsteadOfStallingTheStart) {
    engine.world().createObject("Bare").addComponent<ads::ConsentScript>();
    frames(1);
    EXPECT_TRUE(logs.contains("consent screen Bare has no dialog child"));
    // The first frame notices the missing dialog and logs it, and the second arrives in the menu.
    // As no answer was given, none is stored.
    frames(1);
    EXPECT_EQ(scene(), 1);
    EXPECT_FALSE(store->hasKey("IsFirstTime"));
}
