// The settings panel: the vibration switch, and the reset of all progress behind a confirmation.
#include "platform/services/device.h"
#include "support/game_scenes.h"

namespace {
struct Settings : support::GameScenesTest {
    const std::string panel = "Canvas/SettingPanel/Box/";
    const std::string confirm = "Canvas/SettingPanel/ResetConfirm";
    void openSettings() {
        store->setInt("ThingsForOnce", 2);
        store->setInt("newLevelReward", 300);
        open(content::kMainMenuIndex);
        frames(1);
        press("Canvas/TopBar/Settings");
        frames(1);
    }
};
} // namespace

TEST_F(Settings, VibrationSwitchFlipsTheStoredSetting) {
    openSettings();
    EXPECT_EQ(text(panel + "Vibration/Label"), "Vibration: On");
    press(panel + "Vibration");
    EXPECT_EQ(store->getInt("VibratePreference"), 0);
    EXPECT_EQ(text(panel + "Vibration/Label"), "Vibration: Off");
    int buzzes = device().vibrations;
    press(panel + "Vibration");
    EXPECT_EQ(store->getInt("VibratePreference"), 1);
    EXPECT_EQ(device().vibrations, buzzes + 1) << "switching on buzzes once";
}

TEST_F(Settings, ResetAsksFirstAndOnlyAConfirmationWipesProgress) {
    openSettings();
    EXPECT_FALSE(shown(confirm));
    press(panel + "Reset");
    EXPECT_TRUE(shown(confirm));
    EXPECT_EQ(store->getInt("newLevelReward"), 300) << "asking changes nothing";
    press(confirm + "/Box/Cancel");
    EXPECT_FALSE(shown(confirm));
    EXPECT_EQ(store->getInt("newLevelReward"), 300);

    press(panel + "Reset");
    press("Canvas/SettingPanel/Box/Close"); // closed with the question open: not asked again by itself
    press("Canvas/TopBar/Settings");
    EXPECT_FALSE(shown(confirm));

    store->setInt("VibratePreference", 0);
    press(panel + "Reset");
    press(confirm + "/Box/Confirm");
    EXPECT_FALSE(shown(confirm));
    EXPECT_TRUE(store->entries().empty());
    frames(1);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Amount"), "0");
    EXPECT_EQ(text(panel + "Vibration/Label"), "Vibration: On");
}
