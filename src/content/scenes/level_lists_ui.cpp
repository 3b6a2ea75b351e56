/*
 * Builds the level list and the challenge list as full-screen pages that start hidden. Levels are
 * spread over pages of tiles that a pager switches, while the challenges fit one fixed grid. Stars
 * and the page to open on are read from the store while building, so they show the progress of
 * that moment. Pressing a tile passes a zero-based index to the list's component, and for levels
 * the menu then starts the mode.
 */
#include "content/scenes/level_lists_ui.h"

#include "content/ui_kit.h"
#include "menus/challenges.h"
#include "menus/level_selection.h"
#include "menus/level_stars.h"
#include "menus/list_pager.h"
#include "menus/main_menu.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/stored.h"

#include <algorithm>
#include <string>

namespace content {
namespace {

using engine::Object;
using engine::World;
using menus::MainMenug;
using namespace kit;

// With four columns, a full page has 20 / 4 = 5 rows.
constexpr int kPerPage = 20;
constexpr int kColumns = 4;

// The root is returned switched off; whoever receives it has to activate it.
Object& listPage(World& world, Object& parent, const std::string& name, const std::string& title) {
    Object& root = panel(world, name, parent, palette::background);
    label(world, "Title", root, title, {0, 760}, {1000, 140}, kHeadingSize + 10, true);
    root.setActive(false);
    return root;
}

// Filled stars come first, so 2 gives two filled and one hollow. Values below 0 look like 0 and
// values above 3 look like 3.
std::string starText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "\u2605" : "\u2606";
    return out;
}

Object& buildLevels(World& world, Object& parent, MainMenug& menu, int levelCount) {
    Object& root = listPage(world, parent, "LevelSelection", "Swipe Levels");
    auto& list = root.addComponent<menus::LevelSelection>();
    auto& pager = root.addComponent<menus::ListPager>();
    // Rounds up: 45 levels give (45 + 19) / 20 = 3 pages. With no levels the division gives 0, and
    // the lower limit of 1 still leaves the pager a page to show.
    const int pages = std::max(1, (levelCount + kPerPage - 1) / kPerPage);
    for (int p = 0; p < pages; ++p) {
        Object& page = element(world, "Page" + std::to_string(p + 1), root, {0, 40}, {1000, 1200});
        // All pages start hidden; the pager's show call after the loop brings up the right one.
        page.setActive(false);
        pager.pages.push_back(&page);
        // The second condition ends the last page early: with 45 levels, page index 2 stops after
        // 5 tiles.
        for (int k = 0; k < kPerPage && p * kPerPage + k < levelCount; ++k) {
            const int level = p * kPerPage + k;
            // The remainder is the column and the whole quotient the row: k = 7 is column 3, row
            // 1, at (360, 240).
            const engine::Vec2 at{-360.0f + 240.0f * float(k % kColumns), 480.0f - 240.0f * float(k / kColumns)};
            // Every fifth level, such as index 4 with the caption "5", gets the danger colour.
            auto& b = button(world, "Level" + std::to_string(level + 1), page, std::to_string(level + 1), at, {210, 210},
                             level % 5 == 4 ? palette::danger : palette::secondary);
            // Lifts the number to make room for the stars below it. It relies on the kit naming
            // the button's text "Label".
            b.object().find("Label")->getComponent<engine::ui::RectTransform>()->anchoredPosition = {0, 25};
            label(world, "Stars", b.object(), starText(menus::storedLevelStars(level)), {0, -55}, {200, 60}, 40, false,
                  palette::coin);
            // The level is selected before the mode is started, so the menu acts on the new choice
            // and not on the previous one.
            b.addListener(menu, [m = &menu, l = &list, level] {
                l->SelectLevel(level);
                m->ModeOne();
            });
            // Filled in level order across all pages, so the position in this list equals the
            // level index.
            list.levelBtns.push_back(&b.object());
        }
    }
    // A stored value outside the list is clamped, and the size is kept at 1 or more so that the
    // range is never empty. Index 20 then opens the second page, 20 / 20 = 1.
    const int last = store::storedIndex(store::keys::LastUnlockedLevel, std::max(levelCount, 1), store::OutOfRange::Clamp);
    pager.show(last / kPerPage);
    onClick(button(world, "Previous", root, "<", {-380, -680}, {160, 130}, palette::neutral), pager,
            &menus::ListPager::previous);
    onClick(button(world, "Next", root, ">", {380, -680}, {160, 130}, palette::neutral), pager, &menus::ListPager::next);
    auto& close = button(world, "Close", root, "Back", {0, -680}, {440, kButtonHeight}, palette::neutral);
    close.addListener([shown = engine::ObjectRef(&root)] {
        if (shown) shown->setActive(false);
    });
    return root;
}

Object& buildChallenges(World& world, Object& parent) {
    Object& root = listPage(world, parent, "ChallengesPanel", "Challenges");
    label(world, "Note", root, "Every tenth swipe level opens one", {0, 620}, {1000, 70}, kBodySize, false,
          palette::softText);
    auto& challenges = root.addComponent<Game::Challenges>();
    for (int n = 1; n <= 9; ++n) {
        // A grid of three by three: n = 1 is at (-300, 330), n = 5 at (0, 30) and n = 9 at (300,
        // -270).
        const engine::Vec2 at{-300.0f + 300.0f * float((n - 1) % 3), 330.0f - 300.0f * float((n - 1) / 3)};
        auto& b = button(world, "Challenge" + std::to_string(n), root, std::to_string(n), at, {260, 260}, palette::primary);
        // Each challenge starts disabled and under its lock. Opening one takes both steps:
        // enabling the button and hiding the lock.
        b.interactable = false;
        b.addListener(challenges, [c = &challenges, n] { c->SelectLevel(n - 1); });
        Object& lock = card(world, "Lock", b.object(), {0, 0}, {260, 260}, engine::Color::hex(0x0E1730, 0.75f));
        lock.getComponent<engine::ui::Image>()->raycastTarget = false;
        label(world, "Text", lock, "Locked", {0, -70}, {240, 60}, 40, true, palette::softText);
        // The two lists run in parallel: entry n - 1 is the button and its lock, the same index
        // that the listener selects.
        challenges.ChallengesBtns.push_back(&b);
        challenges.ChallengesBtnsLocks.push_back(&lock);
    }
    auto& close = button(world, "Close", root, "Back", {0, -680}, {640, kButtonHeight}, palette::neutral);
    close.addListener([shown = engine::ObjectRef(&root)] {
        if (shown) shown->setActive(false);
    });
    return root;
}

} // namespace

LevelListsUi buildLevelLists(World& world, Object& parent, MainMenug& menu, int levelCount) {
    // Braces evaluate from left to right, so the level list is built first. The order must match
    // the fields of LevelListsUi, since both values are pointers to the same type and a swap would
    // compile.
    return {&buildLevels(world, parent, menu, levelCount), &buildChallenges(world, parent)};
}

} // namespace content
