// The main menu (build index 1): the logo over the taxiing planes, the coin balance, the two modes as
// picture buttons, small buttons for the rest, and the menu's panels.
#include "app/music_player.h"
#include "app/back_action.h"
#include "app/build_settings.h"
#include "content/game.h"
#include "content/loading_tips.h"
#include "content/menu_backdrop.h"
#include "content/scene_list.h"
#include "content/scenes.h"
#include "content/rewarded_buttons.h"
#include "content/scenes/daily_reward_ui.h"
#include "content/scenes/level_lists_ui.h"
#include "content/scenes/mode_selection_ui.h"
#include "content/scenes/pack_shop_ui.h"
#include "content/scenes/swipe_lot_view.h"
#include "content/scenes/tap_level_list_ui.h"
#include "content/tap_level_template.h"
#include "content/ui_kit.h"
#include "levels/swipe/level.h"
#include "menus/challenges.h"
#include "menus/main_menu.h"
#include "menus/settings_panel.h"
#include "platform/core/engine.h"
#include "store/data.h"
#include "store/vibrate_manager.h"

#include <string>

namespace content {

namespace {

using engine::Object;
using engine::World;
using menus::MainMenug;
using namespace kit;

// From the bottom, above the banner's strip: the row of small buttons, then the two modes; the logo
// hangs from the top. The backdrop's field is framed between them.
constexpr float kRowFromBottom = kBannerStrip + 40 + 80;
constexpr engine::Vec2 kModeButton{440, 360};
// Centre of the mode buttons above the bottom edge: half of a 160-high small button, a gap of 40,
// then half of the mode button's 360. With the row at kBannerStrip + 120 that gives kBannerStrip +
// 420, and the buttons' top edge lies at kBannerStrip + 600.
constexpr float kModesFromBottom = kRowFromBottom + 80 + 40 + kModeButton.y * 0.5f;
// Lower edge of the tagline's card, measured from the top: the logo is centred at 560, the card
// sits 100 lower and is 80 high, so it ends at 420, and 960 - 420 = 540. Moving the logo or its
// tagline means changing this number too.
constexpr float kLogoFromTop = 540;

// A full-screen page with a title and a way back, hidden until asked for.
Object& page(World& world, const std::string& name, Object& parent, const std::string& title) {
    Object& root = panel(world, name, parent, palette::background);
    Object& heading = label(world, "Title", root, title, {0, 800}, {1000, 160}, kHeadingSize + 10, true).object();
    pin(heading, Edge::Top);
    root.setActive(false);
    return root;
}

// Returns the button with no click action; the caller adds one. The name is part of the path by
// which wireBack finds the button, so it has to match the list there.
Object& backButton(World& world, Object& page, const char* name = "Back") {
    Object& b = iconButton(world, name, page, icon::back, "Back", {0, -960 + kBannerStrip + 110},
                           {560, kButtonHeight}, palette::neutral)
                    .object();
    pin(b, Edge::Bottom);
    return b;
}

// The page is built later: it is looked up when the button is pressed.
void showsPage(engine::ui::Button& button, std::string path) {
    // The button can be captured by reference because the listener belongs to that same button;
    // the path is the lambda's own copy. A path that finds nothing makes the press do nothing. The
    // lookup has to reach inactive objects, because the pages it opens are hidden at that moment.
    button.addListener([&button, path = std::move(path)] {
        if (Object* page = button.object().world().find(path)) page->setActive(true);
    });
}

// The game's name over the backdrop: display letters on a soft shadow, and the tagline under it.
void logo(World& world, Object& parent) {
    Object& root = element(world, "Logo", parent, {0, 560}, {1000, 300});
    pin(root, Edge::Top);
    // Created before the title so that it is drawn beneath it, and placed 12 units lower (32
    // against 44) to show as a shadow.
    label(world, "Shadow", root, "Hangarix", {0, 32}, {1000, 220}, 170, true, engine::Color::hex(0x16233F, 0.45f));
    label(world, "Title", root, "Hangarix", {0, 44}, {1000, 220}, 170, true);
    Object& tag = card(world, "TaglineBack", root, {0, -100}, {560, 80}, palette::caption);
    tag.getComponent<engine::ui::Image>()->cornerRadius = 40;
    tag.getComponent<engine::ui::Image>()->raycastTarget = false;
    label(world, "Tagline", root, "Planes in a jam", {0, -100}, {540, 70}, kBodySize, true, palette::coin);
}

// A big picture button of a mode: a large picture on a raised card, the mode's name under it.
engine::ui::Button& modeButton(World& world, Object& parent, const char* name, const char* glyph,
                               const std::string& caption, engine::Vec2 centre, engine::Color color) {
    const engine::Vec2 size = kModeButton;
    auto& b = iconButton(world, name, parent, glyph, "", centre, size, color);
    Object& pictureBack = card(world, "PictureBack", b.object(), {0, 45}, {220, 220}, engine::Color::hex(0xFFFFFF, 0.22f));
    pictureBack.getComponent<engine::ui::Image>()->raycastTarget = false;
    // Half of the 220 side, which turns the square card into a disc.
    pictureBack.getComponent<engine::ui::Image>()->cornerRadius = 110;
    Object* picture = b.object().find("Icon");
    // The icon was made before the disc and would be drawn under it; as the last child it comes
    // out on top. This relies on iconButton making a child called Icon.
    picture->transform().setSiblingIndex(b.object().transform().childCount() - 1);
    auto* rt = picture->getComponent<engine::ui::RectTransform>();
    rt->anchoredPosition = {0, 45};
    rt->sizeDelta = {200, 200};
    picture->getComponent<engine::ui::Text>()->fontSize = 160;
    label(world, "Label", b.object(), caption, {0, -120}, {size.x - 40, 90}, 60, true);
    return b;
}

void buildMainPanel(World& world, Object& ui, MainMenug& menu) {
    Object& main = world.createObject("MainMenuPanel", &ui.transform());
    main.addComponent<engine::ui::RectTransform>().stretchToParent();
    menu.mainMenuPanel = &main;
    logo(world, main);

    // The two modes above a row of small buttons, above the banner's strip.
    const float rowY = -960 + kRowFromBottom;
    const float modesY = -960 + kModesFromBottom;
    auto& swipe = modeButton(world, main, "SwipeMode", icon::touch, "Swipe", {-250, modesY}, palette::primary);
    onClick(swipe, menu, &MainMenug::ModeOne);
    pin(swipe.object(), Edge::Bottom);
    auto& tap = modeButton(world, main, "TapMode", icon::plane, "Tap", {250, modesY}, palette::secondary);
    onClick(tap, menu, &MainMenug::ModeTwo);
    pin(tap.object(), Edge::Bottom);

    // One small button. Either method or page is filled in and the other is null: a method is
    // called on the menu, a page is a path to switch on.
    struct Small {
        const char* name;
        const char* glyph;
        const char* caption;
        void (MainMenug::*method)();
        const char* page;
    };
    // The level and challenge lists are built after this panel: a press looks them up by path.
    const Small row[] = {{"Modes", icon::levels, "Modes", &MainMenug::PlayBtnToMode, nullptr},
                         {"Levels", icon::play, "Levels", nullptr, "Canvas/LevelSelection"},
                         {"Challenges", icon::trophy, "Events", nullptr, "Canvas/ChallengesPanel"},
                         {"Store", icon::store, "Store", &MainMenug::openStore, nullptr},
                         {"Daily", icon::gift, "Daily", &MainMenug::dailyLevelPanelOn, nullptr},
                         {"RateUs", icon::star, "Rate", &MainMenug::RateUsButton, nullptr},
                         {"MoreGames", icon::more, "More", &MainMenug::MoreGamesButton, nullptr}};
    const int count = int(std::size(row));
    // Buttons are 134 wide, so this step leaves 12 between them. Counting from the middle index
    // centres the row: seven buttons run from x = -438 to 438, and the outer edges at 505 stay
    // inside the half width of 540. An eighth at this step would reach 578 and run off the side.
    const float step = 146;
    for (int i = 0; i < count; ++i) {
        auto& b = iconButton(world, row[i].name, main, row[i].glyph, row[i].caption,
                             {(float(i) - float(count - 1) * 0.5f) * step, rowY}, {134, 160}, palette::neutral);
        // An entry with no method must name a page, since the path becomes a std::string, which
        // cannot be made from a null pointer.
        if (row[i].method) onClick(b, menu, row[i].method);
        else showsPage(b, row[i].page);
        pin(b.object(), Edge::Bottom);
    }
}

void buildTopBar(World& world, Object& ui, MainMenug& menu) {
    Object& bar = element(world, "TopBar", ui, {0, 960 - 100}, {1080, 160});
    pin(bar, Edge::Top);
    // Anchors at 0 and 1 with no extra size make the bar as wide as its parent, so the buttons
    // pinned left and right inside it follow the real screen sides and not a fixed width of 1080.
    bar.getComponent<engine::ui::RectTransform>()->anchorMin.x = 0;
    bar.getComponent<engine::ui::RectTransform>()->anchorMax.x = 1;
    bar.getComponent<engine::ui::RectTransform>()->sizeDelta.x = 0;
    // From the left edge at -540: a margin of 24 and half of the button's 120, so the centre is at
    // -456. The next offsets continue the chain, with 168 as 24 + 120 + 24 and 380 as the space
    // kept for the coin box.
    auto& exit = iconButton(world, "Exit", bar, icon::exit, "", {-540 + 24 + 60, 0}, {120, 120}, palette::danger);
    onClick(exit, menu, &MainMenug::ExitFun);
    pin(exit.object(), Edge::Left);
    // coinBalance gives back a component on a child of the coin box, so the parent is taken here
    // to pin the box as a whole; the amount's text is then found inside it by name.
    Object& coins = coinBalance(world, "Coins", bar, {-540 + 168 + 190, 0}).object().transform().parent()->object();
    pin(coins, Edge::Left);
    menu.UserCash = coins.find("Amount")->getComponent<engine::ui::Text>();
    auto& add = iconButton(world, "AddCoins", bar, icon::add, "", {-540 + 168 + 380 + 50, 0}, {96, 96},
                           palette::success);
    onClick(add, menu, &MainMenug::Shop);
    pin(add.object(), Edge::Left);
    auto& settings = iconButton(world, "Settings", bar, icon::settings, "", {540 - 24 - 60, 0}, {120, 120},
                                palette::neutral);
    onClick(settings, menu, &MainMenug::SettinFun);
    onClick(settings, menu, &MainMenug::VibrateON);
    pin(settings.object(), Edge::Right);
}

void buildPages(World& world, Object& ui, MainMenug& menu) {
    Object& levels = page(world, "Mode2LevelSelection", ui, "Tap Levels");
    menu.mode2levelSelection = &levels;
    pin(label(world, "Note", levels, "Choose a level", {0, 680}, {1000, 80}, kBodySize, false, palette::softText)
            .object(),
        Edge::Top);
    // The number of entries comes from counting the level files when the scene is built, so adding
    // a tap level needs no change here.
    buildTapLevelList(world, levels, countTapLevelFiles(world.engine().assetPath("levels/tap")));
    hidesOnClick(*backButton(world, levels, "Close").getComponent<engine::ui::Button>(), levels);
}

void buildSettings(World& world, Object& ui, MainMenug& menu) {
    Dialog settings = dialog(world, "SettingPanel", ui, {900, 1220}, "Settings", palette::neutral);
    menu.SettingPanel = &settings.root;
    onClick(*settings.close, menu, &MainMenug::SettingOff);
    // The logic sits on the dialog's root and gets pointers to the parts it changes. The switches,
    // the reset confirmation and the report below all talk to this one component and not to the
    // menu.
    auto& logic = settings.root.addComponent<menus::SettingsPanel>();
    const float width = 780;
    SwitchRow sound = switchRow(world, "Sound", settings.box, icon::soundOn, icon::soundOff, "Sound", {0, 340}, width);
    onClick(sound.button, logic, &menus::SettingsPanel::toggleSound);
    logic.soundSwitch = &sound.look;
    SwitchRow music = switchRow(world, "Music", settings.box, icon::musicOn, icon::musicOff, "Music", {0, 170}, width);
    onClick(music.button, logic, &menus::SettingsPanel::toggleMusic);
    logic.musicSwitch = &music.look;
    SwitchRow vibration =
        switchRow(world, "Vibration", settings.box, icon::vibration, icon::vibration, "Vibration", {0, 0}, width);
    onClick(vibration.button, logic, &menus::SettingsPanel::toggleVibration);
    logic.vibrationSwitch = &vibration.look;
    onClick(iconButton(world, "Reset", settings.box, icon::retry, "Reset progress", {0, -180}, {width, 130},
                       palette::danger),
            logic, &menus::SettingsPanel::askReset);
    onClick(iconButton(world, "ReportProblem", settings.box, icon::bug, "Report a problem", {0, -335}, {width, 130},
                       palette::neutral),
            logic, &menus::SettingsPanel::reportProblem);
    label(world, "Version", settings.box, std::string("Version ") + gameVersion(), {0, -505}, {width, 60}, 34,
          false, palette::darkText);

    // A dialog of its own over the settings, since the reset cannot be undone.
    Dialog confirm = dialog(world, "ResetConfirm", settings.root, {860, 760}, "Reset progress?", palette::danger);
    // The confirmation is a child of the settings root, created after the settings box, so it
    // covers the settings and vanishes with them. wireBack relies on the path
    // SettingPanel/ResetConfirm.
    logic.resetConfirmation = &confirm.root;
    // The dialog's own close and the Cancel button share cancelReset; of the buttons built here,
    // Reset alone reaches confirmReset.
    onClick(*confirm.close, logic, &menus::SettingsPanel::cancelReset);
    iconLabel(world, "Warning", confirm.box, "\uE002", {0, 160}, 110, palette::danger);
    label(world, "Message", confirm.box, "Coins, levels, unlocks and settings will be lost. This cannot be undone.",
          {0, 10}, {760, 140}, kBodySize, false, palette::darkText);
    onClick(iconButton(world, "Confirm", confirm.box, icon::check, "Reset", {-190, -230}, {340, 140}, palette::danger),
            logic, &menus::SettingsPanel::confirmReset);
    onClick(iconButton(world, "Cancel", confirm.box, icon::close, "Cancel", {190, -230}, {340, 140}, palette::neutral),
            logic, &menus::SettingsPanel::cancelReset);

    // Where the saved play went, so a player can send it to us.
    Dialog report = dialog(world, "ReportResult", settings.root, {900, 640}, "Report a problem", palette::neutral);
    logic.reportResult = &report.root;
    onClick(*report.close, logic, &menus::SettingsPanel::closeReport);
    logic.reportHeadline = &label(world, "Headline", report.box, "", {0, 120}, {820, 64}, kBodySize, false, palette::darkText);
    logic.reportFolder = &label(world, "Folder", report.box, "", {0, 40}, {840, 56}, 28, false, palette::darkText);
    logic.reportFile = &label(world, "File", report.box, "", {0, -20}, {840, 56}, 28, true, palette::primary);
    onClick(iconButton(world, "Ok", report.box, icon::check, "OK", {0, -180}, {400, 130}, palette::primary), logic,
            &menus::SettingsPanel::closeReport);
}

// Builds the power-up, settings and quit dialogs in that order. Later ones are drawn over earlier
// ones and wireBack lists them the other way round, so a change of order here needs the same
// change there.
void buildDialogs(World& world, Object& ui, MainMenug& menu) {
    // Power-ups for a video each, to take into the swipe mode.
    Dialog shop = dialog(world, "ShopPanel", ui, {900, 880}, "Free power-ups");
    menu.shopPanel = &shop.root;
    onClick(*shop.close, menu, &MainMenug::ShopOff);
    label(world, "Note", shop.box, "Watch a video, get a power-up", {0, 220}, {800, 80}, kBodySize, false,
          palette::darkText);
    rewardedButton(iconButton(world, "Hammer", shop.box, icon::hammer, "+1 Hammer", {0, 75}, {640, kButtonHeight},
                              palette::primary),
                   ads::AdRewardedVideo::Hammer);
    rewardedButton(iconButton(world, "Hurdle", shop.box, icon::hurdles, "+1 Hurdle", {0, -95}, {640, kButtonHeight},
                              palette::secondary),
                   ads::AdRewardedVideo::Hurdle);
    onClick(iconButton(world, "Done", shop.box, icon::check, "OK", {0, -300}, {420, 130}, palette::neutral), menu,
            &MainMenug::ShopOff);

    buildSettings(world, ui, menu);

    Dialog exit = dialog(world, "ExitPanel", ui, {900, 620}, "Quit the game?", palette::danger);
    menu.ExitPanel = &exit.root;
    onClick(*exit.close, menu, &MainMenug::ExitNo);
    label(world, "Message", exit.box, "Your progress is saved.", {0, 60}, {800, 80}, kBodySize, false, palette::darkText);
    onClick(iconButton(world, "Yes", exit.box, icon::exit, "Quit", {-200, -140}, {340, 140}, palette::danger), menu,
            &MainMenug::ExitYes);
    onClick(iconButton(world, "No", exit.box, icon::play, "Stay", {200, -140}, {340, 140}, palette::success), menu,
            &MainMenug::ExitNo);

}

// Back closes the topmost open panel (the later built ones are drawn above), else asks to quit.
void wireBack(World& world, Object& ui, MainMenug& menu, const PackShopPage& shop) {
    auto& back = ui.addComponent<app::BackAction>();
    // The pointer is copied now, so LoadingPanel must already be set when this runs.
    back.blockers = {menu.LoadingPanel};
    // The reverse of the build order: the daily reward is built after the dialogs, and those go up
    // as power-ups, settings, quit. The reset confirmation stands before the settings' own close
    // because it lies over them; the other way round, Back would close the settings beneath it.
    for (const char* path : {"DailyReward/Box/Close", "ExitPanel/Box/No", "SettingPanel/ResetConfirm/Box/Cancel",
                             "SettingPanel/Box/Close", "ShopPanel/Box/Close"}) {
        Object* found = world.find(std::string("Canvas/") + path);
        // A path that finds nothing still adds an entry, a null one. Renaming a panel or button
        // elsewhere therefore drops its Back action without any error here.
        back.buttons.push_back(found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
    back.buttons.insert(back.buttons.end(), shop.closeButtons.begin(), shop.closeButtons.end());
    // The mode screen lies on its own canvas, above this one.
    for (const char* path : {"ModeCanvas/ModeSelection/EnvSelection/Back",
                             "ModeCanvas/ModeSelection/LevelSelectionPanel/Back", "ModeCanvas/ModeSelection/ModePanel/Back"}) {
        Object* found = world.find(path);
        // Each insert goes to the front, so this list ends up reversed: ModePanel's Back first,
        // then LevelSelectionPanel's, then EnvSelection's, with the buttons gathered above after
        // them.
        back.buttons.insert(back.buttons.begin(), found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
    for (const char* path : {"ChallengesPanel/Close", "LevelSelection/Close", "Mode2LevelSelection/Close",
                             "TopBar/Exit"}) {
        Object* found = world.find(std::string("Canvas/") + path);
        // The full-screen lists come after the dialogs, and the Exit button comes last. It sits in
        // the top bar, which is not a panel to be closed, so with nothing open it is the one left
        // to press, and that asks whether to quit.
        back.buttons.push_back(found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
}

} // namespace

// The order of the steps matters: the menu component comes first, as the builders store their
// panels in it, then the backdrop and the canvas with its children from back to front, and the
// Back wiring once the paths it looks up exist.
void buildMainMenu(engine::Engine& engine) {
    World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    app::addMusicPlayer(world, "audio/music_loop.wav");
    Object& root = world.createObject("MainMenu");
    auto& menu = root.addComponent<MainMenug>();
    const app::BuildSettings& settings = app::buildSettings(engine);
    menu.rateUsLink = settings.rateUsLink;
    menu.moreGamesLink = settings.moreGamesLink;
    // Has to be filled before buildPackShop, which makes its rows from this catalogue.
    menu.packs = menus::packCatalogue(engine);

    // The first number is the top edge of the mode buttons above the bottom, the second the
    // tagline's lower edge below the top; the band between them is left for the planes.
    buildMenuBackdrop(engine, kModesFromBottom + kModeButton.y * 0.5f, kLogoFromTop);
    Object& ui = canvas(world, "Canvas");
    buildMainPanel(world, ui, menu);
    buildTopBar(world, ui, menu);
    buildPages(world, ui, menu);
    menu.modeSelection = &buildModeSelection(world, menu);
    const PackShopPage shop = buildPackShop(world, ui, menu);
    const LevelListsUi lists =
        buildLevelLists(world, ui, menu, countLevelFiles(engine.assetPath(kSwipeLevelFolder)));
    buildDialogs(world, ui, menu);
    buildDailyReward(world, ui, menu, addRewardedGrants(world));
    // Built after the other panels on this canvas so that it covers them when shown.
    menu.LoadingPanel = &loadingOverlay(world, "LoadingPanel", ui, MainMenug::kModeOneSeconds).root;
    addLoadingTips(world, *menu.LoadingPanel, TipSet::Menu);
    // The challenge list was built before the overlay existed, so its pointer is filled in now.
    // The Challenges component has to sit on the list's root object.
    lists.challenges->getComponent<Game::Challenges>()->Loading = menu.LoadingPanel;
    wireBack(world, ui, menu, shop);
}

} // namespace content
