// The vibration switch and its one surviving instance.
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "store/vibrate_manager.h"
#include "support/game_fixture.h"

using store::VibrateManager;

namespace {
// Both scenes create a manager of their own, so going from one to the other always brings a second
// copy into being. Scenes are loaded by index in the order they are added: A is 0, B is 1.
struct Vibration : support::GameTest {
    Vibration() {
        engine.scenes().addScene("A", [](engine::Engine& e) {
            e.world().createObject("Vibration").addComponent<VibrateManager>();
        });
        engine.scenes().addScene("B", [](engine::Engine& e) {
            e.world().createObject("Vibration").addComponent<VibrateManager>();
        });
    }
};
} // namespace

TEST_F(Vibration, OnlyOneCountsAsOnAndToggleFlips) {
    engine.scenes().loadNow(0);
    VibrateManager* v = VibrateManager::Instance.get();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsVibrateEnabled()) << "on for a fresh install";
    v->Vibrate();
    EXPECT_EQ(device().vibrations, 1);
    v->ToggleVibrate();
    EXPECT_EQ(store->getInt("VibratePreference"), 0);
    v->Vibrate();
    EXPECT_EQ(device().vibrations, 1) << "off: no vibration";
    // A value that is neither 0 nor 1 reads as off, and the toggle then writes 1. Flipping by
    // arithmetic, such as 1 - value, would store -1 here.
    store->setInt("VibratePreference", 2);
    EXPECT_FALSE(v->IsVibrateEnabled());
    v->ToggleVibrate();
    EXPECT_EQ(store->getInt("VibratePreference"), 1);
}

TEST_F(Vibration, TheFirstSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    engine.scenes().loadNow(0);
    engine::Ref<VibrateManager> first = VibrateManager::Instance;
    ASSERT_TRUE(first);
    // The load is asked for here and has happened by the end of the next frame, so the checks must
    // wait for frames(1).
    engine.scenes().loadScene(1);
    frames(1);
    EXPECT_EQ(engine.scenes().activeScene().name, "B");
    EXPECT_EQ(VibrateManager::Instance.get(), first.get());
    EXPECT_EQ(engine.world().findObjectsOfType<VibrateManager>().size(), 1u);
    // Going back to A runs the code that made the survivor, and the new copy must give way again.
    engine.scenes().loadScene(0);
    frames(1);
    EXPECT_EQ(engine.world().findObjectsOfType<VibrateManager>().size(), 1u);
    EXPECT_EQ(VibrateManager::Instance.get(), first.get());
}
