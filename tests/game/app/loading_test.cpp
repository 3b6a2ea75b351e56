// The progress loader and the scenes that lead home through it.
#include "app/load_new_scene.h"
#include "app/loading_script.h"
#include "support/game_scenes.h"

namespace {
using Loading = support::GameScenesTest;
}

// Steps scenes frame by frame and checks when each way out of them reaches its target. Going home
// from the challenge scene runs through LoadingScript, whose slider is compared with the
// background load after each frame. The other tests need only the end points: the scene before and
// after a delay, or the scene one frame after a click. A scene has to be open before its buttons
// are pressed by path.
TEST_F(Loading, ShownProgressNeverRunsAheadOfTheLoadBeforeTheJumpAtNinetyPercent) {
    // At 0.3 s the load beats the slider, which needs 0.9 s to reach the jump; at 2 s the slider
    // has to wait for the load.
    for (float loadSeconds : {0.3f, 2.0f}) {
        engine.scenes().setBackgroundLoadSeconds(loadSeconds);
        open(*engine.scenes().indexOf("SaveMode"));
        frames(1);
        press("Canvas/Home");
        EXPECT_TRUE(shown("Canvas/Loading"));
        auto load = app::LoadingScript::Instance->load();
        ASSERT_TRUE(load);
        auto& slider = *app::LoadingScript::Instance->progressSlider;
        float last = 0;
        int framesTaken = 0;
        // The cap of 600 frames turns a load that never ends into a failed check instead of a
        // hang.
        while (!load->isDone() && framesTaken < 600) {
            frames(1);
            ++framesTaken;
            // Once the load is done the active scene is MainMenu, so the slider taken from the old
            // scene must not be read again.
            if (load->isDone()) break;
            float shown = slider.value();
            if (shown < 1.0f) {
                EXPECT_LE(shown, load->progress() + 1e-6f) << "load of " << loadSeconds << " s";
                EXPECT_LE(shown - last, support::GameTest::kFrame + 1e-5f) << "at most 1.0 a second";
                last = shown;
            } else {
                // last keeps the newest value below 1. With frames of 1/60 s it must have reached
                // about 0.883, one step short of 0.9.
                EXPECT_GE(last + support::GameTest::kFrame + 1e-5f, 0.9f) << "the jump comes only at 0.9";
            }
        }
        EXPECT_TRUE(load->isDone());
        EXPECT_EQ(scene(), "MainMenu");
        EXPECT_GE(framesTaken, 54) << "0.9 at 1.0 a second takes 54 frames or more";
    }
}

TEST_F(Loading, EveryLaterSceneCanBeOpenedAndLeft) {
    for (const char* name : {"SaveMode", "CareerMode 2"}) {
        auto index = engine.scenes().indexOf(name);
        ASSERT_TRUE(index) << name;
        open(*index);
        frames(1);
        press("Canvas/Home");
        seconds(2);
        EXPECT_EQ(scene(), "MainMenu") << "from " << name;
    }
    // The tap mode goes home from its pause panel eight seconds after the button, as the swipe mode does
    // through its loader.
    open(content::kTapModeIndex);
    frames(2);
    press("Canvas/InGame/Pause");
    press("Canvas/PausePanel/Box/Home");
    // The change has to fall between 7.9 s and 9.4 s after the button.
    seconds(7.9);
    EXPECT_EQ(scene(), "TapMode");
    seconds(1.5);
    EXPECT_EQ(scene(), "MainMenu");
    // The swipe mode goes home through its loader, eight seconds after the button.
    open(content::kGamePlayIndex);
    frames(2);
    press("Canvas/InGame/Home");
    seconds(9);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(engine.scenes().indexOf("GamePlay"), content::kGamePlayIndex);
    // The two spellings differ only in the capital P, and both must lead to the same scene.
    EXPECT_EQ(engine.scenes().indexOf("Gameplay"), content::kGamePlayIndex);
    EXPECT_EQ(engine.scenes().nameOf(content::kTapModeIndex), "TapMode");
}

TEST_F(Loading, OneButtonLoaderOpensTheSwipeModeAtOnce) {
    open(content::kMainMenuIndex);
    engine::World& w = engine.world();
    engine::Object& o = w.createObject("Play");
    // The button goes on before LoadNewScene, which looks for one as it is added: the message
    // about Lonely is there before a frame has run.
    auto& button = o.addComponent<engine::ui::Button>();
    o.addComponent<app::LoadNewScene>();
    w.createObject("Lonely").addComponent<app::LoadNewScene>(); // no button: says so, does nothing
    EXPECT_TRUE(logs.contains("LoadNewScene on Lonely has no button beside it"));
    button.click();
    frames(1);
    EXPECT_EQ(scene(), "GamePlay");
}
