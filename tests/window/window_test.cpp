// The game in a real window under a virtual X display: its screenshot shows the game, and a game
// played with the mouse and recorded replays headless to the same stored state. Skipped where
// xvfb-run (or xdotool, for the played game) is not installed; the test command installs both.
#include "platform/media/png.h"
#include "platform/services/settings_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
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

// A shell step (inside underX) that waits until the game's log holds `line` `count` times (at most 30 s),
// then `settle` seconds more: on a loaded machine a scene can take far longer than its own timer.
std::string waitForLog(const fs::path& log, const std::string& line, int count, double settle) {
    return "i=0; until [ $(grep -c \"" + line + "\" " + log.string() + ") -ge " + std::to_string(count) +
           " ] || [ $i -ge 300 ]; do sleep 0.1; i=$((i+1)); done; sleep " + std::to_string(settle) + "; ";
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

namespace {

// Where the headless game at that screen size would press each interface element or scene object of a
// probe script (the runner's print-point), as xdotool window coordinates (origin at the top left).
std::map<std::string, std::pair<int, int>> pointsOf(const fs::path& dir, const std::string& probe, int width,
                                                    int height, const std::string& options = "") {
    const fs::path script = dir / "probe.hxs", out = dir / "probe.txt";
    support::writeFileBytes(script, probe);
    const std::string run = std::string(HX_GAME_BINARY) + " --headless --script " + script.string() +
                            " --screen " + std::to_string(width) + "x" + std::to_string(height) +
                             " --store-dir " + (dir / "probe-store").string() + " " + options + " > " + out.string() + " 2>&1";
    std::map<std::string, std::pair<int, int>> points;
    if (std::system(run.c_str()) != 0) return points;
    std::istringstream lines(support::readFileBytes(out));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag, path;
        float x = 0, y = 0;
        if (words >> tag >> path >> x >> y && tag == "point") points[path] = {int(x + 0.5f), height - int(y + 0.5f)};
    }
    return points;
}

} // namespace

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
    // 540 by 960 is half the layout's 1080 by 1920; where the plane's middle is there comes from the
    // headless game (the lot of tests/data/one_plane_levels framed between the in-game bar and the
    // power-ups); the swipe mode's picture button is 145 pixels from the left and 665 from the top.
    // Each step waits for the scene it needs in the game's log, so a slow machine only makes it slower.
    const auto plane = pointsOf(dir.path(), "store CurrentLevel 0\nlaunch GamePlay\nframes 3\nprint-point Level1/Lot/Car0\n",
                                540, 960, "--levels " HX_TEST_DATA "/one_plane_levels")["Level1/Lot/Car0"];
    ASSERT_GT(plane.second, 0) << support::readFileBytes(dir / "probe.txt");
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
                        waitFor("GamePlay") + "xdotool mousemove --window $w " + std::to_string(plane.first) + " " +
                        std::to_string(plane.second) + " mousedown 1; "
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


TEST(Window, ReportedProblemReplaysHeadlessToTheSameStore) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    support::TempDir dir;
    const int width = 540, height = 960;
    // The way through the game, played headless first to learn where everything is: accept the consent,
    // close the daily reward, start the swipe mode, swipe the planes of level 1 (the first out, the second back
    // into the block behind it), pause, go home, open the settings and report; then quit from the menu.
    const std::string probe = "launch\nframes 1\n"
                              "print-point Canvas/Consent/Dialog/Box/Accept\nclick Canvas/Consent/Dialog/Box/Accept\n"
                              "frames 1\nprint-point Canvas/DailyReward/Box/Close\nclick Canvas/DailyReward/Box/Close\n"
                              "print-point Canvas/MainMenuPanel/SwipeMode\nclick Canvas/MainMenuPanel/SwipeMode\n"
                              "seconds 3.5\nprint-point Level1/Lot/Car0\nprint-point Level1/Lot/Car1\n"
                              "print-point Canvas/InGame/Pause\nclick Canvas/InGame/Pause\n"
                              "print-point Canvas/Paused/Box/Home\nclick Canvas/Paused/Box/Home\nseconds 3\n"
                              "print-point Canvas/TopBar/Settings\nclick Canvas/TopBar/Settings\n"
                              "print-point Canvas/SettingPanel/Box/ReportProblem\n"
                              "print-point Canvas/SettingPanel/ReportResult/Box/Ok\n"
                              "click Canvas/SettingPanel/Box/ReportProblem\nclick Canvas/SettingPanel/ReportResult/Box/Ok\n"
                              "print-point Canvas/SettingPanel/Box/Close\nclick Canvas/SettingPanel/Box/Close\n"
                              "print-point Canvas/TopBar/Exit\nclick Canvas/TopBar/Exit\n"
                              "print-point Canvas/ExitPanel/Box/Yes\n";
    auto at = pointsOf(dir.path(), probe, width, height);
    ASSERT_EQ(at.size(), 13u) << support::readFileBytes(dir / "probe.txt");
    auto click = [&](const std::string& path, double pause) {
        const auto [x, y] = at[path];
        return "xdotool mousemove --window $w " + std::to_string(x) + " " + std::to_string(y) + " click 1; sleep " +
               std::to_string(pause) + "; ";
    };
    auto swipe = [&](const std::string& path, int dx, int dy) {
        const auto [x, y] = at[path];
        std::string s = "xdotool mousemove --window $w " + std::to_string(x) + " " + std::to_string(y) +
                        " mousedown 1; sleep 0.1; ";
        for (int step = 1; step <= 4; ++step)
            s += "xdotool mousemove --window $w " + std::to_string(x + dx * step / 4) + " " +
                 std::to_string(y + dy * step / 4) + "; sleep 0.05; ";
        return s + "xdotool mouseup 1; sleep 1; ";
    };
    const std::string played = (dir / "played").string(), replayed = (dir / "replayed").string();
    const fs::path log = dir / "log.txt";
    std::string inner = sanitizerEnv() + HX_GAME_BINARY + " --store-dir " + played + " --screen " +
                        std::to_string(width) + "x" + std::to_string(height) + " --screenshot-after 60 " +
                        (dir / "shot.png").string() +
                        " & game=$!; "
                        "w=$(xdotool search --sync --onlyvisible --name Hangarix | head -n 1); sleep 1.5; " +
                        click("Canvas/Consent/Dialog/Box/Accept", 0) + waitForLog(log, "scene loaded: MainMenu", 1, 2.0) +
                        click("Canvas/DailyReward/Box/Close", 0.5) +
                        click("Canvas/MainMenuPanel/SwipeMode", 0) + waitForLog(log, "scene loaded: GamePlay", 1, 1.0) +
                        swipe("Level1/Lot/Car0", 0, -60) +
                        swipe("Level1/Lot/Car1", 0, 60) + click("Canvas/InGame/Pause", 0.5) +
                        click("Canvas/Paused/Box/Home", 0) + waitForLog(log, "scene loaded: MainMenu", 2, 0.5) +
                        click("Canvas/TopBar/Settings", 1.5) + // under load the panel takes a while to take clicks
                        click("Canvas/SettingPanel/Box/ReportProblem", 0.5) +
                        click("Canvas/SettingPanel/ReportResult/Box/Ok", 0.3) +
                        click("Canvas/SettingPanel/Box/Close", 0.3) + click("Canvas/TopBar/Exit", 0.5) +
                        click("Canvas/ExitPanel/Box/Yes", 0) + "wait $game";
    ASSERT_EQ(run(underX(inner) + " > " + (dir / "log.txt").string() + " 2>&1"), 0)
        << support::readFileBytes(dir / "log.txt");

    std::vector<fs::path> reports;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir / "played" / "reports", ec)) reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u) << "no report was saved:\n" << support::readFileBytes(dir / "log.txt");
    const std::string script = support::readFileBytes(reports[0]);
    ASSERT_NE(script.find("input mouse down 0"), std::string::npos) << script;

    std::string replay = sanitizerEnv() + HX_GAME_BINARY + " --headless --script " + reports[0].string() +
                         " --store-dir " + replayed + " > " + (dir / "replay.txt").string() + " 2>&1";
    ASSERT_EQ(run(replay), 0) << support::readFileBytes(dir / "replay.txt");

    engine::SettingsStore a(played), b(replayed);
    // The swipes reached the level: a move was spent, and the game went home afterwards.
    EXPECT_TRUE(a.hasKey("totalMoves"));
    EXPECT_EQ(a.entries(), b.entries());
}
