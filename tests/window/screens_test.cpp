// Every screen of the game in a real window, at a 9:16 phone's size, a narrower phone's and a tablet's:
// the screen tour (screens.tour) saves each one with its laid-out interface, and no element may lie
// off the screen, no text spill out of its place or off the screen, no two buttons a player can reach
// overlap, and no count badge cover its button's caption. Skipped where xvfb-run is not installed.
#include "platform/core/json.h"
#include "platform/media/png.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A rectangle by its lower and upper edges on each axis. Slack makes both tests more lenient:
// overlaps() forgives a shallow crossing, inside() a small overhang.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o, double slack) const {
        // The boxes must cross by more than slack on both axes. With slack 1, spans 10..40 and
        // 30..70 overlap, while 10..40 and 39..70 do not, since 39 + 1 is not below 40.
        return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
    bool inside(const Box& o, double slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    std::string str() const {
        return "[" + std::to_string(int(x0)) + "," + std::to_string(int(y0)) + " .. " + std::to_string(int(x1)) +
               "," + std::to_string(int(y1)) + "]";
    }
};

// A missing value, or one that is not an array of four, gives the all-zero box.
Box boxOf(const engine::json::Value* v) {
    Box b;
    if (!v || !v->isArray() || v->asArray().size() != 4) return b;
    const auto& a = v->asArray();
    return {a[0].asNumber(), a[1].asNumber(), a[2].asNumber(), a[3].asNumber()};
}

// One entry of a saved layout. For texts and images, button holds the path of the button they
// belong to, and is empty if the entry names none. ink counts only when hasInk is set, since a
// zero box alone could not be told from no ink.
struct Item {
    std::string kind, path, button, text;
    Box rect;
    bool reachable = false;
    bool hasInk = false;
    Box ink;
};

// A file that does not parse fails the test and gives an empty list, with screen left as it was.
// Otherwise "screen", "items" and each item's "kind" and "path" must be present, as they are read
// without a check; the fields tested below are optional.
std::vector<Item> readLayout(const fs::path& file, Box& screen) {
    engine::json::ParseResult r = engine::json::loadFile(file.string());
    EXPECT_TRUE(r.ok()) << file << ": " << r.error;
    std::vector<Item> items;
    if (!r.ok()) return items;
    const engine::json::Value* size = r.value->find("screen");
    screen = {0, 0, size->asArray()[0].asNumber(), size->asArray()[1].asNumber()};
    for (const engine::json::Value& v : r.value->find("items")->asArray()) {
        Item i;
        i.kind = v.find("kind")->asString();
        i.path = v.find("path")->asString();
        i.rect = boxOf(v.find("rect"));
        if (const auto* b = v.find("button")) i.button = b->asString();
        if (const auto* t = v.find("text")) i.text = t->asString();
        if (const auto* reach = v.find("reachable")) i.reachable = reach->asBool();
        // The comma keeps both assignments under the one condition.
        if (const auto* ink = v.find("ink")) i.hasInk = true, i.ink = boxOf(ink);
        items.push_back(std::move(i));
    }
    return items;
}

// What is wrong with one screen's layout, a line each.
std::vector<std::string> faults(const std::vector<Item>& items, const Box& screen) {
    std::vector<std::string> out;
    std::map<std::string, const Item*> captions;
    // Captions are gathered in a pass of their own, so a badge listed before its button's label is
    // still compared with it. The pointers stay valid because items is not changed here.
    for (const Item& i : items)
        if (i.kind == "text" && i.hasInk && !i.button.empty() && i.path == i.button + "/Label") captions[i.button] = &i;
    std::vector<const Item*> buttons;
    for (const Item& i : items) {
        if (!i.rect.inside(screen, 1)) out.push_back(i.path + " lies outside the screen: " + i.rect.str());
        if (i.kind == "text" && i.hasInk) {
            if (!i.ink.inside(screen, 1)) out.push_back(i.path + " \"" + i.text + "\" is cut off by the screen's edge");
            // Letters may reach a little past their box (accents, descenders), never across it.
            const double slack = 0.1 * (i.rect.y1 - i.rect.y0) + 2;
            // The slack grows with the height of the place: a box 10 high allows 0.1 * 10 + 2 = 3
            // on each side.
            if (!i.ink.inside(i.rect, slack))
                out.push_back(i.path + " \"" + i.text + "\" spills out of its place: " + i.ink.str() + " in " + i.rect.str());
        }
        if (i.kind == "button" && i.reachable) buttons.push_back(&i);
        // The count comes before captions[...], which would otherwise insert a null pointer for a
        // button without a caption. The badge is held against the drawn letters, not the label's
        // whole box, so it may lie over the label's empty part.
        if (i.kind == "image" && i.path.ends_with("/Badge") && captions.count(i.button) &&
            i.rect.overlaps(captions[i.button]->ink, 0))
            out.push_back(i.path + " covers the caption of " + i.button);
    }
    // Starting b after a compares each pair once and no button with itself.
    for (size_t a = 0; a < buttons.size(); ++a)
        for (size_t b = a + 1; b < buttons.size(); ++b)
            if (buttons[a]->rect.overlaps(buttons[b]->rect, 1))
                out.push_back(buttons[a]->path + " overlaps " + buttons[b]->path);
    return out;
}

// system() returns a wait status, not an exit code. This unpacks the code, or gives -1 when the
// shell did not exit normally.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// The checks themselves, on a layout made by hand: each rule finds its fault and nothing else.
TEST(ScreenLayouts, LayoutRulesFindEachFault) {
    // The cases below are built so that one rule at most can fire, which lets a count of 1 show
    // that the others stayed silent.
    const Box screen{0, 0, 100, 200};
    auto with = [](std::vector<Item> items) { return items; };
    auto item = [](const char* kind, const char* path, const char* button, Box rect, bool reachable = false) {
        Item i;
        i.kind = kind, i.path = path, i.button = button, i.rect = rect, i.reachable = reachable;
        return i;
    };
    Item a = item("button", "A", "", {10, 10, 40, 40}, true);
    Item b = item("button", "B", "", {50, 10, 90, 40}, true);
    EXPECT_TRUE(faults(with({a, b}), screen).empty());

    Item over = b;
    // Now spans 30..70 across A's 10..40, a crossing of 10 against a slack of 1.
    over.rect = {30, 10, 70, 40};
    EXPECT_EQ(faults(with({a, over}), screen).size(), 1u) << "overlapping buttons";
    over.reachable = false;
    EXPECT_TRUE(faults(with({a, over}), screen).empty()) << "a button under a panel is not reachable";

    Item off = a;
    off.rect = {-20, 10, 20, 40};
    EXPECT_EQ(faults(with({off}), screen).size(), 1u) << "off the screen";

    Item caption = item("text", "A/Label", "A", {10, 10, 40, 20});
    caption.hasInk = true, caption.ink = {12, 11, 38, 19};
    // Crosses the caption's ink at x 35..38 and y 15..19. Moved down to y 30 below, it clears the
    // ink, which ends at 19.
    Item badge = item("image", "A/Badge", "A", {35, 15, 45, 25});
    EXPECT_EQ(faults(with({a, caption, badge}), screen).size(), 1u) << "a badge over the caption";
    badge.rect = {38, 30, 48, 40};
    EXPECT_TRUE(faults(with({a, caption, badge}), screen).empty());

    Item spilling = caption;
    // Still within the screen's 0..100, so only the place rule fires: with a slack of 3 the ink
    // may span 7..43, and it spans 0..60.
    spilling.ink = {0, 11, 60, 19};
    EXPECT_EQ(faults(with({spilling}), screen).size(), 1u) << "text wider than its place";
}

TEST(ScreenLayouts, EveryScreenFitsAtPhoneAndTabletSizes) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const char* sizes[] = {"1080x1920", "864x1920", "1536x2048"};
    const fs::path tour = fs::path(HX_SOURCE_TESTS) / "window" / "screens.tour";
    // The three sizes play at once, each in a folder and on a virtual display of its own.
    support::TempDir dir;
    // Each pass of the shell loop goes to the background and the final wait collects them. A plain
    // wait succeeds whatever the games returned, so each game's exit code goes into its folder's
    // status file and is checked afterwards.
    std::string command = "cd " + dir.path().string() + " && for size in";
    for (const char* size : sizes) command += std::string(" ") + size;
    command += std::string("; do mkdir -p $size && (cd $size && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "
                           "xvfb-run -a -s \"-screen 0 1600x2100x24\" ") +
               HX_GAME_BINARY + " --store-dir store --screen $size --seed 1 --screen-tour " + tour.string() +
               " > log.txt 2>&1; echo $? > status) & done; wait";
    ASSERT_EQ(run(command), 0);
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        const fs::path folder = dir / size;
        // echo ends the code with a newline, hence "0\n". On failure the game's log is shown, and
        // the test stops before reading an incomplete tour.
        ASSERT_EQ(support::readFileBytes(folder / "status"), "0\n") << support::readFileBytes(folder / "log.txt");
        int screens = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (e.path().extension() != ".json") continue;
            ++screens;
            SCOPED_TRACE(e.path().filename().string());
            // A copy, because replace_extension changes the path in place; the picture shares its
            // layout's name.
            fs::path picture = e.path();
            engine::DecodedPng png = engine::readPng(picture.replace_extension(".png"));
            ASSERT_TRUE(png.ok()) << png.error;
            Box screen;
            std::vector<Item> items = readLayout(e.path(), screen);
            // Mode selection is laid out for landscape: the device turns while it is shown.
            const std::string asked = size;
            // Swaps the two numbers around the x: "1080x1920" becomes "1920x1080".
            const std::string turned = asked.substr(asked.find('x') + 1) + "x" + asked.substr(0, asked.find('x'));
            const bool landscape = e.path().filename() == "mode_selection.json";
            EXPECT_EQ(std::to_string(png.image.width) + "x" + std::to_string(png.image.height), landscape ? turned : asked)
                << "the window has the size asked for, turned where the screen is landscape";
            // Each fault is a failure of its own and does not stop the loop, so one run lists them
            // for all screens and sizes.
            for (const std::string& f : faults(items, screen)) ADD_FAILURE() << f;
        }
        // Guards against a tour that ends early with exit code 0: with few or no layouts saved,
        // the loop above would have little to fail on.
        EXPECT_GE(screens, 20) << "the tour saves every screen";
    }
}
