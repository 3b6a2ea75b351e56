// The game in a real window under a virtual X display: its screenshot shows the game, and a game
// played with the mouse and recorded replays headless to the same stored state. Skipped where
// xvfb-run (or xdotool, for the played game) is not installed; the test command installs both.
#include "platform/media/png.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Under the sanitizers the windowed game checks memory errors but not leaks: the system's GL driver
// and sound plugins are unloaded before exit and leave allocations no suppression can name. The
// same engine and game code is checked for leaks by every headless test.
std::string sanitizerEnv() { return "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "; }

int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string underX(const std::string& inner) {
    return "xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '" + inner + "'";
}

} // namespace

TEST(Window, ScreenshotShowsTheGame) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    support::TempDir dir;
    const fs::path shot = dir / "shot.png";
    std::string game = sanitizerEnv() + HX_GAME_BINARY + " --store-dir " + (dir / "store").string() +
                       " --screenshot-after 3 " + shot.string();
    ASSERT_EQ(run(underX(game) + " > " + (dir / "log.txt").string() + " 2>&1"), 0)
        << support::readFileBytes(dir / "log.txt");

    engine::DecodedPng png = engine::readPng(shot);
    ASSERT_TRUE(png.ok()) << png.error;
    // A portrait window, with more than a handful of colours and no colour covering nearly all of it.
    EXPECT_GT(png.image.height, png.image.width);
    std::map<uint32_t, size_t> colours;
    const size_t pixels = size_t(png.image.width) * size_t(png.image.height);
    for (size_t p = 0; p < pixels; ++p) {
        const uint8_t* px = png.image.data.data() + p * 4;
        ++colours[uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2]];
    }
    size_t largest = 0;
    for (const auto& [c, n] : colours) largest = std::max(largest, n);
    EXPECT_GT(colours.size(), 64u) << "too few colours: the window looks blank";
    EXPECT_LT(double(largest) / double(pixels), 0.9) << "one colour covers almost the whole window";
}

TEST(Window, RecordedGameReplaysHeadlessToTheSameStore) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    support::TempDir dir;
    const std::string played = (dir / "played").string(), replayed = (dir / "replayed").string();
    const std::string recording = (dir / "game.hxs").string();
    // Click "Accept" on the consent screen, then somewhere on the splash, while the game records.
    std::string inner = sanitizerEnv() + HX_GAME_BINARY + " --store-dir " + played + " --record " + recording +
                        " --screenshot-after 5 " + (dir / "shot.png").string() +
                        " & game=$!; "
                        "w=$(xdotool search --sync --onlyvisible --name Hangarix | head -n 1); "
                        "sleep 1.5; eval $(xdotool getwindowgeometry --shell $w); "
                        "xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT * 682 / 1000)) click 1; "
                        "sleep 0.5; xdotool mousemove --window $w $((WIDTH / 3)) $((HEIGHT / 5)) click 1 click 1; "
                        "wait $game";
    ASSERT_EQ(run(underX(inner) + " > " + (dir / "log.txt").string() + " 2>&1"), 0)
        << support::readFileBytes(dir / "log.txt");
    const std::string script = support::readFileBytes(recording);
    ASSERT_NE(script.find("input mouse down 0"), std::string::npos) << "the clicks were not recorded:\n" << script;

    std::string replay = sanitizerEnv() + HX_GAME_BINARY + " --headless --script " + recording + " --store-dir " +
                         replayed + " > " + (dir / "replay.txt").string() + " 2>&1";
    ASSERT_EQ(run(replay), 0) << support::readFileBytes(dir / "replay.txt");

    engine::SettingsStore a(played), b(replayed);
    // The click on "Accept" reached the game.
    EXPECT_EQ(a.getInt("IsFirstTime"), 1);
    EXPECT_EQ(a.entries(), b.entries());
}

// A drag off the interface is a finger: dragged down (backward) from the middle of the one plane of a
// level whose only way out is behind it (a block sits at its nose), the plane drives out and the level
// is won. Before, the window reported the mouse, whose swipe always counts as forward, into the block.
// The menu's "Swipe Mode" button is still pressed with a plain click on the way in.
TEST(Window, MouseDragDrivesAPlaneBackward) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    support::TempDir dir;
    const fs::path store = dir / "store";
    {
        engine::SettingsStore seeded(store);
        seeded.setInt("IsFirstTime", 1);
        seeded.setInt("ThingsForOnce", 2); // no daily reward over the menu
        ASSERT_TRUE(seeded.flush());
    }
    // 540 by 960 is half the layout's 1080 by 1920; the plane's middle is 385 pixels from the top there
    // (the lot of tests/data/one_plane_levels framed between the in-game bar and the power-ups), the
    // swipe mode's picture button 145 pixels from the left and 665 from the top.
    // Each step waits for the scene it needs in the game's log, so a slow machine only makes it slower.
    const std::string logFile = (dir / "log.txt").string();
    auto waitFor = [&](const char* scene) {
        return "for i in $(seq 300); do grep -q \"scene loaded: " + std::string(scene) + "\" " + logFile +
               " && break; sleep 0.1; done; sleep 1; ";
    };
    std::string inner = sanitizerEnv() + HX_GAME_BINARY + " --screen 540x960 --store-dir " + store.string() +
                        " --levels " HX_TEST_DATA "/one_plane_levels --screenshot-after 60 " +
                        (dir / "shot.png").string() +
                        " & game=$!; "
                        "w=$(xdotool search --sync --onlyvisible --name Hangarix | head -n 1); " +
                        waitFor("MainMenu") +
                        "eval $(xdotool getwindowgeometry --shell $w); "
                        "xdotool mousemove --window $w $((WIDTH * 145 / 540)) $((HEIGHT * 665 / 960)) click 1; " +
                        waitFor("GamePlay") +
                        "xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT * 385 / 960)) mousedown 1; "
                        "for step in 1 2 3 4 5 6; do sleep 0.05; xdotool mousemove_relative -- 0 8; done; "
                        "sleep 0.05; xdotool mouseup 1; "
                        "for i in $(seq 200); do grep -q \"level Complete\" " + logFile +
                        " && break; sleep 0.1; done; sleep 5; kill $game; "
                        "wait $game";
    ASSERT_EQ(run(underX(inner) + " > " + (dir / "log.txt").string() + " 2>&1"), 0)
        << support::readFileBytes(dir / "log.txt");
    const std::string log = support::readFileBytes(dir / "log.txt");
    ASSERT_NE(log.find("scene loaded: GamePlay"), std::string::npos) << "the click on Swipe Mode was lost:\n" << log;
    EXPECT_NE(log.find("level Complete"), std::string::npos) << "the plane did not drive out backward:\n" << log;
    engine::SettingsStore played(store);
    EXPECT_EQ(played.getInt("totalMoves"), -1);
    EXPECT_EQ(played.getInt("newLevelReward"), 5);
}
