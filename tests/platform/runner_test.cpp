// The runner's script language: parsing, the status of failing and malformed scripts, and their messages.
#include "platform/backend/headless/runner.h"
#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;
using namespace engine::headless;
namespace fs = std::filesystem;

namespace {

// Plays short scripts through the headless runner and checks the status it returns and the text it
// prints. play() writes a script into a scratch directory, registers a small three-scene game,
// runs the script and hands back the status with both captured streams. The tests rely on three
// results: 0 for a run where everything held, 1 for an expectation or save that failed, and 2 for
// a script that is malformed or asks for something impossible. The last test compares the runner's
// command list with the README instead of playing a script.
struct ScriptRun {
    int status;
    std::string out, err;
};

// `adjust` may change the options before the run; it gets the run's own scratch directory.
ScriptRun play(const std::string& text, const std::function<void(RunnerOptions&, const fs::path&)>& adjust = {}) {
    // The test's name keeps tests apart, but two plays in one test get the same directory, so they
    // must run one after the other.
    fs::path dir = fs::temp_directory_path() / ("hx-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left. An old store would carry values over, and a
    // script that expects Clicks to be 2 after two clicks could find more.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "t.hxs";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // runner opens the script.
    std::ofstream(script) << text;
    RunnerOptions o;
    o.script = script;
    o.storeDir = dir / "store";
    // Comes after the defaults so that it can replace them, as unwritableStore does with storeDir.
    if (adjust) adjust(o, dir);
    // The order of registration gives the scene numbers: Splash is 0, which is where a script
    // stands after `restart`.
    GameSetup setup = [](Engine& e) {
        e.scenes().addScene("Splash", [](Engine& en) { en.world().createObject("Title").setActive(false); });
        e.scenes().addScene("MainMenu", [](Engine& en) { en.world().createObject("Menu"); });
        // A screen with a button that counts its clicks into the store, and a label.
        e.scenes().addScene("Screen", [](Engine& en) {
            Object& canvas = en.world().createObject("Canvas");
            canvas.addComponent<ui::Canvas>();
            Object& play = en.world().createObject("Play", &canvas.transform());
            auto& rt = play.addComponent<ui::RectTransform>();
            rt.anchoredPosition = {0, 0};
            rt.sizeDelta = {300, 120};
            play.addComponent<ui::Image>();
            // Counting into the settings lets a script see the clicks with `expect-store`. The
            // first click finds no stored value and counts from 0.
            play.addComponent<ui::Button>().addListener([&en] {
                en.settings().setInt("Clicks", en.settings().getInt("Clicks") + 1);
            });
            Object& label = en.world().createObject("Label", &canvas.transform());
            label.addComponent<ui::RectTransform>();
            // The runs of spaces are deliberate: they show whether a script's text reaches the
            // comparison unchanged.
            label.addComponent<ui::Text>().text = "Level No  :   1";
            // Has a button but is inactive, for the click that has to be refused.
            Object& hidden = en.world().createObject("Hidden", &canvas.transform());
            hidden.addComponent<ui::RectTransform>();
            hidden.addComponent<ui::Image>();
            hidden.addComponent<ui::Button>();
            hidden.setActive(false);
        });
    };
    std::ostringstream out, err;
    int status = runScript(o, setup, out, err);
    fs::remove_all(dir);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(Runner, ParsesWordsQuotesCommentsAndRest) {
    auto lines = parseScript("# only a comment\n\nexpect-text A/B \"Level No  :   1\" # trailing\nstore K 5\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words[1], "A/B");
    // rest(2) leaves out the command and the path. The quotes and the trailing comment are gone,
    // while the spaces inside the quotes stay.
    EXPECT_EQ(lines[0].rest(2), "Level No  :   1");
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"store", "K", "5"}));
}

TEST(Runner, FailingExpectationNamesTheLineAndWhatWasFound) {
    // The largest 32-bit integer must be stored and compared without loss; 99999999999 is refused
    // among the malformed lines below.
    EXPECT_EQ(play("launch\nstore Top 2147483647\nexpect-store Top 2147483647\n").status, 0);
    ScriptRun r = play("launch\nstore CurrentLevel 2\nexpect-store CurrentLevel 3\nexpect-store Never 1\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(":3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("CurrentLevel = 2"), std::string::npos) << r.err;
}

TEST(Runner, MalformedLinesAreReportedWithWhatWasExpected) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Most scripts launch first so that the second line is what fails. `frames 2` leaves the
    // launch out on purpose, and `seed 4` comes after it because a seed is only taken before. In
    // `touch began 1 2 0 9` the 0 is the optional finger, so the 9 is one word too many.
    const Case cases[] = {
        {"launch\nframes many\n", "expected a number of frames"},
        {"launch\ntouch wiggle 1 2\n", "expected a phase"},
        {"launch\ntouch began 1 2 0 9\n", "expected: touch PHASE X Y [FINGER]"},
        {"jump 3\n", "unknown command `jump`"},
        {"frames 2\n", "use `launch` first"},
        {"launch Nowhere\n", "no scene named \"Nowhere\""},
        {"store K 99999999999\n", "32-bit integer"},
        {"launch\nexpect-active Menu maybe\n", "expected true or false"},
        {"launch\nexpect-event begin Level 1\n", "expected a status (start or fail)"},
        {"launch\nframe -0.5\n", "frame duration of 0 to 60 seconds"},
        {"launch\nseconds 1e30\n", "seconds from 0 to 86400"},
        {"launch\ninput mouse down 7\n", "mouse button 0 to 2"},
        {"launch\ninput wiggle\n", "expected: input touch PHASE X Y FINGER"},
        {"launch\nseed 4\n", "chosen before `launch`"},
        {"screen 8 8\n", "16 to 16384 pixels"},
        {"wall-clock -5\n", "Unix seconds or +SECONDS"},
        {"wall-clock +1e5\n", "Unix seconds or +SECONDS"},
        {"wall-clock tomorrow\n", "Unix seconds or +SECONDS"},
    };
    for (const Case& c : cases) {
        ScriptRun r = play(c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
    }
}

// A store whose directory cannot be made (its parent is a file), as a full or broken disk fails a save.
void unwritableStore(RunnerOptions& o, const fs::path& dir) {
    // A regular file cannot hold a directory, so making the store fails whatever rights the user
    // has, which taking away write permission would not ensure.
    std::ofstream(dir / "file") << "x";
    o.storeDir = dir / "file" / "store";
}

TEST(Runner, AFailedSaveFailsTheRunUnlessTheScriptExpectsIt) {
    struct Case {
        const char* script;
        bool unwritable;
        int status;
        const char* message;
    };
    // The first script has no failing command: the failed save alone turns the status into 1. The
    // third stores nothing, so even an unwritable directory gives no failure to expect. In the
    // fourth the save at the restart succeeds.
    const Case cases[] = {
        {"launch\nstore K 1\n", true, 1, "saving the stored settings failed"},
        // The save at the restart failed; the one at the end fails again and is expected too.
        {"launch\nstore K 1\nrestart\nexpect-save-failure\n", true, 0, ""},
        {"launch\nexpect-save-failure\n", true, 1, "no save of the stored settings has failed"},
        {"launch\nstore K 1\nrestart\nexpect-save-failure\n", false, 1, "no save of the stored settings has failed"},
        {"launch\nexpect-save-failure now\n", false, 2, "expected: expect-save-failure"},
    };
    for (const Case& c : cases) {
        // A null function pointer makes an empty std::function, which play() tests for and skips.
        ScriptRun r = play(c.script, c.unwritable ? unwritableStore : nullptr);
        EXPECT_EQ(r.status, c.status) << c.script << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
    }
}

TEST(Runner, AScriptPastItsFrameBoundIsMalformed) {
    auto bound = [](RunnerOptions& o, const fs::path&) { o.maxFrames = 5; };
    // The bound is inclusive, and `launch` uses none of it: five frames out of five still pass.
    EXPECT_EQ(play("launch\nframes 5\n", bound).status, 0);
    // The second script shows that all frame commands share one count: 3 frames and 1 more make 4,
    // and a whole second then needs more than the one left.
    for (const char* script : {"launch\nframes 6\n", "launch\nframes 3\nframe 0.5\nseconds 1\n"}) {
        ScriptRun r = play(script, bound);
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_NE(r.err.find("more than 5 frames"), std::string::npos) << r.err;
    }
}

TEST(Runner, ScenesObjectsAndDumps) {
    // Everything up to the last line holds, including the scene name in another case, so status 1
    // comes from Missing alone. An inactive object such as Title is still found and reads as
    // false, while an absent one is an error even where false might seem a fair answer.
    ScriptRun r = play("launch MainMenu\nexpect-scene mainmenu\nexpect-active Menu true\ndump Menu\n"
                       "restart\nexpect-scene 0\nexpect-active Title false\nexpect-active Missing true\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"name\":\"Menu\""), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("no object at Missing"), std::string::npos) << r.err;
}

TEST(Runner, ClicksButtonsAsATapAndReadsLabels) {
    // The expected label is not quoted here, so its double and triple spaces survive only if the
    // rest of the line is taken as written, not joined again from words.
    ScriptRun ok = play("launch Screen\nclick Canvas/Play\nclick Canvas/Play\nexpect-store Clicks 2\n"
                        "expect-text Canvas/Label Level No  :   1\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    ScriptRun hidden = play("launch Screen\nclick Canvas/Hidden\n");
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.err.find("hidden or not clickable"), std::string::npos) << hidden.err;
    ScriptRun text = play("launch Screen\nexpect-text Canvas/Label Level 2\n");
    EXPECT_NE(text.err.find("the text is \"Level No  :   1\""), std::string::npos) << text.err;
}

// The README's table of commands is the runner's own: the same commands with the same argument shapes,
// in the same order.
TEST(Runner, TheReadmeTableListsEveryCommandAsTheRunnerKnowsIt) {
    std::ifstream in(fs::path(HX_SOURCE_ASSETS).parent_path() / "README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::vector<std::string> documented;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.starts_with("| command | effect |")) {
            inTable = true;
            continue;
        }
        // Skips everything before the table's header, and the ruler row beneath it.
        if (!inTable || line.starts_with("|---")) continue;
        // The first line that is not a row ends the reading, so later tables in the README are not
        // mixed in.
        if (!line.starts_with("| ")) break;
        // The first cell: one or more `FORM`s, with \| for an alternative.
        const std::string cell = line.substr(2, line.find(" | ", 2) - 2);
        // Steps through the backticks in pairs. The body moves `open` to the closing one, so the
        // next search starts after it; otherwise a closing backtick would be taken for the start
        // of another form.
        for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
            const size_t close = cell.find('`', open + 1);
            std::string form = cell.substr(open + 1, close - open - 1);
            // Markdown needs a bar inside a cell escaped, the runner's forms do not: `a\|b`
            // becomes `a|b`.
            for (size_t at; (at = form.find("\\|")) != std::string::npos;) form.replace(at, 2, "|");
            documented.push_back(form);
            open = close;
        }
    }
    std::vector<std::string> known;
    for (const ScriptCommand& c : scriptCommands())
        for (std::string_view form : c.forms) {
            // The space after the name matters: without it, a form of `frames` would pass as one
            // of `frame`.
            EXPECT_TRUE(form == c.name || form.starts_with(std::string(c.name) + " ")) << form;
            known.emplace_back(form);
        }
    // Comparing whole lists also catches a command missing on either side and a different order.
    EXPECT_EQ(documented, known);
}
