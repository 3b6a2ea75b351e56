/*
 * Builds a nine-mode picker on a landscape canvas and wires it to one ModeSelection component,
 * which gets pointers to the parts it has to change. A press on a mode calls SelectMode and then
 * mode; Next, the unlock buttons and the place and level choices go to the same component, while
 * Back on the first page goes to the menu. ModeSelectionPanel must be set before the two choice
 * panels are built, because their Back buttons keep a reference to it. The root is returned
 * hidden.
 */
#include "content/scenes/mode_selection_ui.h"

#include "content/swipe_models.h"
#include "content/ui_kit.h"
#include "menus/main_menu.h"
#include "menus/mode_selection.h"
#include "platform/media/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <string>
#include <vector>

namespace content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using menus::ModeSelection;
using namespace kit;

// The position is the mode's number, handed to SelectMode, mode and ModeUnlocker, so reordering
// the names changes what each button picks. The grid loop counts to nine, the length of this list.
constexpr const char* kModes[] = {"Free Parking", "Rush Hour", "Night Shift", "Airport", "Cargo Run",
                                  "Rescue",       "Air Show",  "Sky Tour",    "Training"};

Object& choicePanel(World& world, Object& parent, const std::string& name, const std::string& title,
                    const std::vector<std::string>& choices, ModeSelection& modes) {
    Object& root = panel(world, name, parent, palette::background);
    label(world, "Title", root, title, {0, 400}, {1200, 120}, kHeadingSize, true);
    for (size_t i = 0; i < choices.size(); ++i) {
        // Centres the row at a step of 380: three choices stand at -380, 0 and 380, four at -570,
        // -190, 190 and 570.
        const float x = -float(choices.size() - 1) * 190.0f + 380.0f * float(i);
        onClick(button(world, "Choice" + std::to_string(i + 1), root, choices[i], {x, 60}, {340, 220}, palette::secondary),
                modes, &ModeSelection::loadscene);
    }
    // Back to the modes, not out of the screen.
    button(world, "Back", root, "Back", {0, -350}, {420, 130}, palette::neutral)
        .addListener([shown = engine::ObjectRef(&root), modes = engine::ObjectRef(modes.ModeSelectionPanel)] {
            // Both panels are held as ObjectRef and tested, so one that is gone by then is
            // skipped.
            if (shown) shown->setActive(false);
            if (modes) modes->setActive(true);
        });
    root.setActive(false);
    return root;
}

} // namespace

Object& buildModeSelection(World& world, menus::MainMenug& menu) {
    Object& canvasObject = canvas(world, "ModeCanvas", 5);
    canvasObject.getComponent<engine::ui::Canvas>()->referenceResolution = {1920, 1080};
    Object& root = panel(world, "ModeSelection", canvasObject, palette::background);
    auto& modes = root.addComponent<ModeSelection>();
    modes.myAudio = &swipe_models::sound(root, "click");
    modes.selectSound = &swipe_models::sound(world.createObject("SelectSound", &root.transform()), "click");

    Object& list = element(world, "ModePanel", root, {0, 0}, {1920, 1080});
    modes.ModeSelectionPanel = &list;
    label(world, "Title", list, "Choose a Mode", {180, 440}, {1100, 120}, kHeadingSize, true);

    // The player card.
    Object& playerCard = card(world, "Player", list, {-700, 160}, {420, 520}, palette::panel);
    Object& frame = card(world, "Picture", playerCard, {0, 110}, {240, 240}, palette::sky);
    Object& art = element(world, "Art", frame, {0, 0}, {220, 220});
    auto& picture = art.addComponent<engine::ui::Image>();
    picture.color = engine::Color::white();
    picture.raycastTarget = false;
    modes.PlayerImage = &picture;
    modes.allImagesForPlayer = {"pack_plane0", "pack_plane1", "pack_plane2", "pack_plane3", "pack_plane4"};
    modes.PlayerName = &label(world, "Name", playerCard, "", {0, -60}, {380, 70}, kBodySize, true);
    label(world, "ScoreCaption", playerCard, "Score", {0, -140}, {380, 50}, 36, false, palette::softText);
    modes.cash = &label(world, "Score", playerCard, "0", {0, -200}, {380, 70}, 56, true, palette::coin);

    for (int m = 0; m < 9; ++m) {
        // Row by row, three to a row: m = 5 is column 2 of row 1, so x = -180 + 740 = 560 and y =
        // 250 - 230 = 20.
        const Vec2 at{-180.0f + 370.0f * float(m % 3), 250.0f - 230.0f * float(m / 3)};
        // Made before the button and 20 larger both ways, so that when shown it sticks out by 10
        // on each side as a frame.
        Object& hover = card(world, "Hover" + std::to_string(m), list, at, {350, 210}, palette::coin);
        hover.getComponent<engine::ui::Image>()->raycastTarget = false;
        hover.setActive(false);
        modes.ModeHovers.push_back(&hover);
        auto& b = button(world, "Mode" + std::to_string(m), list, kModes[m], at, {330, 190}, palette::neutral);
        b.addListener(modes, [s = &modes, m] {
            s->SelectMode(m);
            s->mode(m);
        });
        // The lock is a child as large as its mode button, so it takes the press while it is
        // there. Modes 0 to 2 get one, which keeps the index in ModeUnlock equal to the mode's
        // number.
        if (m < 3) {
            auto& lock = button(world, "Lock", b.object(), "Unlock " + std::to_string(ModeSelection::kModePrice),
                                {0, 0}, {330, 190}, engine::Color::hex(0x0E1730, 0.7f));
            // The price along the bottom, the mode's name still readable above it.
            auto* price = lock.object().find("Label")->getComponent<engine::ui::Text>();
            price->fontSize = 34;
            price->verticalAlign = engine::ui::VerticalAlign::Bottom;
            lock.addListener(modes, [s = &modes, m] { s->ModeUnlocker(m); });
            modes.ModeUnlock.push_back(&lock.object());
        }
    }
    // Clear of the bottom banner, which takes the lowest tenth of a landscape screen.
    auto& next = button(world, "Next", list, "Next", {740, -350}, {320, 130}, palette::primary);
    // Centred at -350 and 130 high, the button ends at -415, above the banner's tenth of 1080 that
    // begins at -432.
    onClick(next, modes, &ModeSelection::NextBtnFun);
    next.object().setActive(false);
    modes.NextBtn = &next.object();
    onClick(button(world, "Back", list, "Back", {-700, -350}, {320, 130}, palette::neutral), menu,
            &menus::MainMenug::backToPlay);

    modes.EnvSelectionPanel =
        &choicePanel(world, root, "EnvSelection", "Choose a Place", {"Airfield", "Harbour", "City"}, modes);
    modes.levelselectionpanel = &choicePanel(world, root, "LevelSelectionPanel", "Choose a Level",
                                             {"Level 1", "Level 2", "Level 3", "Level 4"}, modes);
    LoadingOverlay loading = loadingOverlay(world, "Loading", root, 0);
    modes.LoadingDailog = &loading.root;
    Object& filler = element(world, "Filler", loading.root, {0, -300}, {900, 24});
    auto& fill = filler.addComponent<engine::ui::Image>();
    fill.color = palette::coin;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    // The bar starts empty; ModeSelection gets the image so that it can fill it.
    fill.setFillAmount(0);
    modes.LoadingFiller = &fill;
    root.setActive(false);
    return root;
}

} // namespace content
