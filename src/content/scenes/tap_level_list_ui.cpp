#include "content/scenes/tap_level_list_ui.h"

#include "content/build_on_show.h"
#include "content/button_feel.h"
#include "content/ui_kit.h"
#include "menus/list_pager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/data.h"
#include "tapmode/level_selection_mode_two.h"

#include <algorithm>
#include <string>

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using namespace kit;

constexpr int kColumns = 4;
constexpr Vec2 kButton{200, 200};
constexpr float kStep = 230;

engine::Color lighter(engine::Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

// A look of the button: a raised face with a gloss and a small picture under the number (open), or a
// flat sunken one with a lock (locked).
Object& look(engine::World& world, const char* name, Object& button, engine::Color color, const char* glyph,
             engine::Color glyphColor, bool raised) {
    Object& face = card(world, name, button, {}, kButton, color);
    auto* image = face.getComponent<engine::ui::Image>();
    image->cornerRadius = kButton.x * 0.3f;
    image->raycastTarget = false;
    if (raised) {
        image->shadowColor = engine::Color{color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, 1};
        image->shadowOffset = {0, -12};
        Object& shine = card(world, "Shine", face, {0, kButton.y * 0.5f - 12 - 36}, {kButton.x - 24, 72}, lighter(color, 0.12f));
        shine.getComponent<engine::ui::Image>()->cornerRadius = 36;
        shine.getComponent<engine::ui::Image>()->raycastTarget = false;
    }
    iconLabel(world, "Icon", face, glyph, {0, -58}, 50, glyphColor).raycastTarget = false;
    face.setActive(false);
    return face;
}

// A level button: the open and the locked look (both hidden; the button shows one) and the number,
// its first three children, then the button added last so that it reads them when it wakes.
void levelButton(engine::World& world, Object& page, int n, Vec2 at, int newest) {
    const int level = n - 1;
    Object& o = element(world, "Level (" + std::to_string(n) + ")", page, at, kButton);
    auto& hit = o.addComponent<engine::ui::Image>();
    hit.color = engine::Color::hex(0xFFFFFF, 0);
    look(world, "Open", o, level == newest ? palette::primary : palette::secondary, icon::play, palette::text, true);
    look(world, "Locked", o, palette::track, icon::lock, palette::off, false);
    auto& number = label(world, "Number", o, "", {0, 22}, {200, 110}, 84, true, level > newest ? palette::off : palette::text);
    number.raycastTarget = false;
    auto& b = o.addComponent<engine::ui::Button>();
    b.targetGraphic = &hit;
    auto& feel = o.addComponent<ButtonFeel>();
    feel.button = &b;
    feel.wire();
    o.addComponent<tapmode::LevelSelectionModeTwo>();
}

void fill(engine::World& world, Object& list, menus::ListPager& pager, int levelCount) {
    const int newest = store::Data::modeTwoLevelsCompleted();
    pager.pages.clear();
    const int pages = std::max(1, (levelCount + kTapLevelsPerPage - 1) / kTapLevelsPerPage);
    for (int p = 0; p < pages; ++p) {
        // Between the note under the title and the buttons at the bottom, with the page's number under it.
        Object& page = element(world, "Page" + std::to_string(p + 1), list, {0, 60}, {1000, 1200});
        page.setActive(false);
        pager.pages.push_back(&page);
        for (int k = 0; k < kTapLevelsPerPage && p * kTapLevelsPerPage + k < levelCount; ++k) {
            const int level = p * kTapLevelsPerPage + k;
            const Vec2 at{kStep * (float(k % kColumns) - 1.5f), kStep * (2.0f - float(k / kColumns))};
            levelButton(world, page, level + 1, at, newest);
        }
        if (pages > 1)
            label(world, "PageNumber", page, "Page " + std::to_string(p + 1) + " of " + std::to_string(pages), {0, -610},
                  {600, 50}, 36, false, palette::softText);
    }
    // Opens on the page of the newest open level.
    pager.show(std::clamp(newest, 0, std::max(levelCount - 1, 0)) / kTapLevelsPerPage);
}

} // namespace

void buildTapLevelList(engine::World& world, Object& page, int levelCount) {
    auto& pager = page.addComponent<menus::ListPager>();
    Object& list = element(world, "List", page, {}, {1080, 1920});
    list.getComponent<engine::ui::RectTransform>()->stretchToParent();
    const engine::Ref<menus::ListPager> pagerRef = &pager;
    engine::World* w = &world;
    list.addComponent<BuildOnShow>().build = [w, pagerRef, levelCount](Object& into) {
        if (menus::ListPager* p = pagerRef.get()) fill(*w, into, *p, levelCount);
    };
    for (int step : {-1, 1}) {
        auto& turn = button(world, step < 0 ? "Previous" : "Next", page, step < 0 ? "<" : ">",
                            {380.0f * float(step), -960 + kBannerStrip + 110}, {160, 130}, palette::neutral);
        turn.addListener(pager, [p = &pager, step] { p->show(p->page + step); });
        pin(turn.object(), Edge::Bottom);
    }
}

} // namespace content
