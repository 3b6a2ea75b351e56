// The settings panel: the sound, music and vibration switches, and the reset of all progress behind a
// confirmation of its own.
#include "app/music_player.h"
#include "platform/media/audio_system.h"
#include "platform/media/recording_audio_backend.h"
#include "platform/services/device.h"
#include "store/sound_settings.h"
#include "support/game_scenes.h"

namespace {
// Works the settings panel in the main menu scene by pressing its rows and compares three things:
// the stored value, the ON or OFF text of the row, and what the device and the recording audio
// backend were asked to do. openSettings() seeds 300 coins, which the reset test later uses to
// tell an intact store from a wiped one. Sound and music are linked, so their test is one long
// sequence in which each step depends on the switches left by the step before.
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
    std::string state(const std::string& row) { return text(panel + row + "/Switch/State"); }
    engine::RecordingAudioBackend& sound() { return *engine.system<engine::AudioSystem>().recordingBackend(); }
    // Voices started and not stopped.
    long sounding() {
        // The count runs over the whole log: two starts and one stop give 1. Zero means that each
        // voice started so far has also been stopped.
        long n = 0;
        for (const auto& c : sound().calls())
            n += c.kind == engine::RecordingAudioBackend::Call::Kind::Start ? 1
                 : c.kind == engine::RecordingAudioBackend::Call::Kind::Stop ? -1 : 0;
        return n;
    }
};
} // namespace

TEST_F(Settings, SwitchesFlipTheirStoredSettingAndShowIt) {
    const struct {
        const char* row;
        const char* key;
        int off, on;
    } switches[] = {{"Sound", "_sound", store::kSoundOff, store::kSoundOn},
                    {"Music", "Music", 0, 1},
                    {"Vibration", "VibratePreference", 0, 1}};
    openSettings();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.row);
        EXPECT_EQ(state(s.row), "ON") << "on for a fresh install";
        press(panel + s.row);
        // The default of -1 makes a missing key fail the check; with 0 it could pass for a switch
        // stored as off.
        EXPECT_EQ(store->getInt(s.key, -1), s.off);
        EXPECT_EQ(state(s.row), "OFF");
        press(panel + s.row);
        EXPECT_EQ(store->getInt(s.key, -1), s.on);
        EXPECT_EQ(state(s.row), "ON");
    }
}

TEST_F(Settings, VibrationBuzzesWhenSwitchedOn) {
    openSettings();
    press(panel + "Vibration");
    // The count is taken after switching off, so the comparison covers the press that switches
    // vibration back on and nothing else.
    int buzzes = device().vibrations;
    press(panel + "Vibration");
    EXPECT_EQ(device().vibrations, buzzes + 1) << "switching on buzzes once";
}

TEST_F(Settings, SoundOffSilencesEverySoundAtOnceAndMusicFollowsBoth) {
    openSettings();
    frames(2);
    auto musicPlaying = [] {
        app::MusicPlayer* m = app::MusicPlayer::Instance.get();
        return m && m->source && m->source->isPlaying();
    };
    ASSERT_EQ(sound().timesPlayed("music_loop"), 1u) << "the menu plays its music";
    press(panel + "Sound");
    // No frame runs between the press and this check, so the silence has to come from the press
    // itself and not from a later update.
    EXPECT_EQ(sounding(), 0) << "everything stopped at once, the music too";
    EXPECT_EQ(state("Music"), "OFF") << "no music without sound";
    // Two presses leave vibration as it was and would have clicked twice if sound were on.
    press(panel + "Vibration");
    press(panel + "Vibration");
    frames(2);
    EXPECT_EQ(sounding(), 0) << "buttons click no more";
    EXPECT_EQ(sound().timesPlayed("music_loop"), 1u);

    const size_t clicks = sound().timesPlayed("click");
    // Sound is still off when this button would click, so the press is silent. The single new
    // click counted below belongs to the vibration row.
    press(panel + "Sound"); // its own click came before the switch
    press(panel + "Vibration");
    EXPECT_EQ(sound().timesPlayed("click"), clicks + 1);
    frames(2);
    EXPECT_TRUE(musicPlaying()) << "music comes back with sound";

    press(panel + "Music");
    frames(2);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(state("Sound"), "ON") << "sound stays on without music";
    // Music asked for while sound is off brings both back.
    press(panel + "Sound");
    // Music pressed while sound is off turns sound on as well, since music cannot be heard without
    // it.
    press(panel + "Music");
    EXPECT_EQ(state("Sound"), "ON");
    frames(2);
    EXPECT_TRUE(musicPlaying());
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
    press(confirm + "/Box/Close");
    EXPECT_FALSE(shown(confirm)) << "its own close button cancels too";

    press(panel + "Reset");
    // Closing the panel has to dismiss the open question too; otherwise reopening the settings
    // would show it straight away.
    press("Canvas/SettingPanel/Box/Close"); // closed with the question open: not asked again by itself
    press("Canvas/TopBar/Settings");
    EXPECT_FALSE(shown(confirm));

    // Both settings are stored as off first, so the ON read after the reset shows that the rows
    // fell back to their defaults and were redrawn.
    store->setInt("VibratePreference", 0);
    store->setInt("_sound", store::kSoundOff);
    press(panel + "Reset");
    press(confirm + "/Box/Confirm");
    EXPECT_FALSE(shown(confirm));
    // The whole store must be empty, settings included, and not just the progress keys.
    EXPECT_TRUE(store->entries().empty());
    frames(1);
    EXPECT_EQ(text("Canvas/TopBar/Coins/Amount"), "0");
    EXPECT_EQ(state("Vibration"), "ON");
    EXPECT_EQ(state("Sound"), "ON");
}
