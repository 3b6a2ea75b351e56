// The main menu (build index 1): the title, the coin balance, the mode buttons and the menu's panels.
#include "app/back_action.h"
#include "app/build_settings.h"
#include "content/scene_list.h"
#include "content/scenes.h"
#include "content/scenes/level_lists_ui.h"
#include "content/scenes/mode_selection_ui.h"
#include "content/scenes/pack_shop_ui.h"
#include "content/scenes/swipe_lot_view.h"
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

// A dimmed full-screen panel with a centred card, hidden until asked for; returns the card.
Object& dialogPanel(World& world, const std::string& name, Object& parent, engine::Vec2 size,
                    const std::string& title) {
    Object& root = panel(world, name, parent, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, size, palette::panel);
    label(world, "Title", box, title, {0, size.y * 0.5f - 110}, {size.x - 80, 120}, kHeadingSize, true);
    root.setActive(false);
    return box;
}

// A full-screen page with a title, hidden until asked for.
Object& page(World& world, const std::string& name, Object& parent, const std::string& title) {
    Object& root = panel(world, name, parent, palette::background);
    label(world, "Title", root, title, {0, 720}, {1000, 160}, kHeadingSize + 10, true);
    root.setActive(false);
    return root;
}

void hides(engine::ui::Button& button, Object& panelObject) {
    button.addListener([shown = engine::ObjectRef(&panelObject)] {
        if (shown) shown->setActive(false);
    });
}

// The page is built later: it is looked up when the button is pressed.
void showsPage(engine::ui::Button& button, std::string path) {
    button.addListener([&button, path = std::move(path)] {
        if (Object* page = button.object().world().find(path)) page->setActive(true);
    });
}

Object& rootOf(Object& box) {
    return box.transform().parent()->object();
}

void buildMainPanel(World& world, Object& ui, MainMenug& menu) {
    Object& main = world.createObject("MainMenuPanel", &ui.transform());
    main.addComponent<engine::ui::RectTransform>().stretchToParent();
    menu.mainMenuPanel = &main;
    label(world, "Title", main, "Hangarix", {0, 560}, {1000, 200}, 150, true);
    label(world, "Tagline", main, "Planes in a jam", {0, 430}, {1000, 80}, kBodySize, false,
          palette::softText);

    const engine::Vec2 wide{780, 170};
    onClick(button(world, "SwipeMode", main, "Swipe Mode", {0, 190}, wide, palette::primary), menu,
            &MainMenug::ModeOne);
    onClick(button(world, "TapMode", main, "Tap Mode", {0, -10}, wide, palette::secondary), menu,
            &MainMenug::ModeTwo);
    onClick(button(world, "Modes", main, "More Modes", {0, -210}, wide, palette::neutral), menu,
            &MainMenug::PlayBtnToMode);
    const engine::Vec2 half{380, 170};
    showsPage(button(world, "Levels", main, "Levels", {-200, -410}, half, palette::neutral), "Canvas/LevelSelection");
    showsPage(button(world, "Challenges", main, "Challenges", {200, -410}, half, palette::neutral),
              "Canvas/ChallengesPanel");

    const engine::Vec2 small{235, 130};
    onClick(button(world, "Store", main, "Store", {-375, -640}, small, palette::neutral), menu,
            &MainMenug::openStore);
    onClick(button(world, "Daily", main, "Daily", {-125, -640}, small, palette::neutral), menu,
            &MainMenug::dailyLevelPanelOn);
    onClick(button(world, "RateUs", main, "Rate Us", {125, -640}, small, palette::neutral), menu,
            &MainMenug::RateUsButton);
    onClick(button(world, "MoreGames", main, "More", {375, -640}, small, palette::neutral), menu,
            &MainMenug::MoreGamesButton);
    onClick(button(world, "Exit", main, "Exit", {0, -820}, {420, 120}, palette::danger), menu,
            &MainMenug::ExitFun);
}

void buildTopBar(World& world, Object& ui, MainMenug& menu) {
    Object& bar = element(world, "TopBar", ui, {0, 860}, {1080, 160});
    menu.UserCash = &coinBalance(world, "Coins", bar, {-320, 0});
    onClick(button(world, "AddCoins", bar, "+", {-90, 0}, {100, 100}, palette::primary), menu,
            &MainMenug::Shop);
    auto& settings = button(world, "Settings", bar, "Settings", {360, 0}, {280, 110}, palette::neutral);
    onClick(settings, menu, &MainMenug::SettinFun);
    onClick(settings, menu, &MainMenug::VibrateON);
}

void buildPages(World& world, Object& ui, MainMenug& menu) {
    Object& levels = page(world, "Mode2LevelSelection", ui, "Tap Mode");
    menu.mode2levelSelection = &levels;
    label(world, "Note", levels, "Choose a level", {0, 560}, {1000, 80}, kBodySize, false, palette::softText);
    // Plays the stored tap level; the list of every level comes with the level selection.
    auto& first = button(world, "Level1", levels, "Play Level " + std::to_string(store::Data::levelNo() + 1), {0, 200},
                         {640, kButtonHeight}, palette::secondary);
    first.addListener(menu, [&menu] {
        menu.loadinCall();
        menu.engine().scenes().loadScene(kTapModeIndex);
    });
    hides(button(world, "Close", levels, "Back", {0, -700}, {640, kButtonHeight}, palette::neutral), levels);

}

void buildDialogs(World& world, Object& ui, MainMenug& menu) {
    Object& shop = dialogPanel(world, "ShopPanel", ui, {900, 700}, "Shop");
    menu.shopPanel = &rootOf(shop);
    label(world, "Note", shop, "Coin offers", {0, 60}, {800, 80}, kBodySize, false, palette::softText);
    onClick(button(world, "Close", shop, "Close", {0, -220}, {560, 130}, palette::neutral), menu,
            &MainMenug::ShopOff);

    Object& settings = dialogPanel(world, "SettingPanel", ui, {900, 900}, "Settings");
    Object& settingsRoot = rootOf(settings);
    menu.SettingPanel = &settingsRoot;
    auto& panelLogic = settingsRoot.addComponent<menus::SettingsPanel>();
    auto& vibration = button(world, "Vibration", settings, "Vibration: On", {0, 170}, {700, kButtonHeight},
                             palette::secondary);
    panelLogic.vibrationLabel = vibration.object().find("Label")->getComponent<engine::ui::Text>();
    onClick(vibration, panelLogic, &menus::SettingsPanel::toggleVibration);
    onClick(button(world, "Reset", settings, "Reset Progress", {0, -20}, {700, 130}, palette::danger),
            panelLogic, &menus::SettingsPanel::askReset);
    onClick(button(world, "Close", settings, "Close", {0, -300}, {560, 130}, palette::neutral), menu,
            &MainMenug::SettingOff);

    Object& confirm = dialogPanel(world, "ResetConfirm", settingsRoot, {900, 760}, "Reset all progress?");
    panelLogic.resetConfirmation = &rootOf(confirm);
    label(world, "Line1", confirm, "Coins, levels, unlocks and settings", {0, 120}, {820, 64}, kBodySize,
          false, palette::softText);
    label(world, "Line2", confirm, "will be lost. This cannot be undone.", {0, 50}, {820, 64}, kBodySize,
          false, palette::softText);
    onClick(button(world, "Confirm", confirm, "Reset", {0, -120}, {560, 130}, palette::danger), panelLogic,
            &menus::SettingsPanel::confirmReset);
    onClick(button(world, "Cancel", confirm, "Cancel", {0, -280}, {560, 130}, palette::neutral), panelLogic,
            &menus::SettingsPanel::cancelReset);

    Object& exit = dialogPanel(world, "ExitPanel", ui, {900, 620}, "Quit the game?");
    menu.ExitPanel = &rootOf(exit);
    onClick(button(world, "Yes", exit, "Yes", {-200, -140}, {340, 140}, palette::danger), menu,
            &MainMenug::ExitYes);
    onClick(button(world, "No", exit, "No", {200, -140}, {340, 140}, palette::neutral), menu,
            &MainMenug::ExitNo);

    Object& daily = dialogPanel(world, "DailyReward", ui, {900, 800}, "Daily Reward");
    menu.DailyReward = &rootOf(daily);
    menu.DayText = &label(world, "Day", daily, "Day 1", {0, 130}, {800, 100}, 64, true, palette::coin);
    label(world, "Note", daily, "Come back every day for a reward", {0, 20}, {820, 64}, kBodySize, false,
          palette::softText);
    hides(button(world, "Close", daily, "Close", {0, -250}, {560, 130}, palette::primary), rootOf(daily));
}

// Back closes the topmost open panel (the later built ones are drawn above), else asks to quit.
void wireBack(World& world, Object& ui, MainMenug& menu, const PackShopPage& shop) {
    auto& back = ui.addComponent<app::BackAction>();
    back.blockers = {menu.LoadingPanel};
    for (const char* path : {"DailyReward/Box/Close", "ExitPanel/Box/No", "SettingPanel/ResetConfirm/Box/Cancel",
                             "SettingPanel/Box/Close", "ShopPanel/Box/Close"}) {
        Object* found = world.find(std::string("Canvas/") + path);
        back.buttons.push_back(found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
    back.buttons.insert(back.buttons.end(), shop.closeButtons.begin(), shop.closeButtons.end());
    // The mode screen lies on its own canvas, above this one.
    for (const char* path : {"ModeCanvas/ModeSelection/EnvSelection/Back",
                             "ModeCanvas/ModeSelection/LevelSelectionPanel/Back", "ModeCanvas/ModeSelection/ModePanel/Back"}) {
        Object* found = world.find(path);
        back.buttons.insert(back.buttons.begin(), found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
    for (const char* path : {"ChallengesPanel/Close", "LevelSelection/Close", "Mode2LevelSelection/Close",
                             "MainMenuPanel/Exit"}) {
        Object* found = world.find(std::string("Canvas/") + path);
        back.buttons.push_back(found ? found->getComponent<engine::ui::Button>() : nullptr);
    }
}

} // namespace

void buildMainMenu(engine::Engine& engine) {
    World& world = engine.world();
    world.createObject("VibrateManager").addComponent<store::VibrateManager>();
    Object& root = world.createObject("MainMenu");
    auto& menu = root.addComponent<MainMenug>();
    const app::BuildSettings& settings = app::buildSettings(engine);
    menu.rateUsLink = settings.rateUsLink;
    menu.moreGamesLink = settings.moreGamesLink;
    menu.packs = menus::packCatalogue(engine);

    Object& ui = canvas(world, "Canvas");
    panel(world, "Background", ui, palette::background);
    buildMainPanel(world, ui, menu);
    buildTopBar(world, ui, menu);
    buildPages(world, ui, menu);
    menu.modeSelection = &buildModeSelection(world, menu);
    const PackShopPage shop = buildPackShop(world, ui, menu);
    const LevelListsUi lists =
        buildLevelLists(world, ui, menu, countLevelFiles(engine.assetPath(kSwipeLevelFolder)));
    buildDialogs(world, ui, menu);
    menu.LoadingPanel = &loadingOverlay(world, "LoadingPanel", ui, MainMenug::kModeOneSeconds).root;
    lists.challenges->getComponent<Game::Challenges>()->Loading = menu.LoadingPanel;
    wireBack(world, ui, menu, shop);
}

} // namespace content
