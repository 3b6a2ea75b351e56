#include "content/scenes/gameplay_ui.h"

#include "app/back_action.h"
#include "content/scenes/level_complete_progress.h"
#include "content/scenes/pack_shop_ui.h"
#include "content/ui_kit.h"
#include "menus/main_menu.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "swipe/level_loader.h"
#include "swipe/panels/gameplay_manager.h"
#include "swipe/panels/manager_ui.h"
#include "swipe/screens.h"
#include "swipe/tap_manager.h"

#include <string>

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kWide{640, kit::kButtonHeight};
constexpr Vec2 kSmall{200, 110};

// A hidden full-screen panel with a card in the middle, for the panels shown over the level.
Object& overlay(engine::World& world, const char* name, Object& canvas, const char* title, float cardHeight) {
    Object& root = kit::panel(world, name, canvas, palette::dim);
    Object& box = kit::card(world, "Box", root, {0, 0}, {900, cardHeight}, palette::panel);
    kit::label(world, "Title", box, title, {0, cardHeight * 0.5f - 110}, {820, 130}, kit::kHeadingSize, true);
    root.setActive(false);
    return root;
}

// Keeps an element of the in-game bar where a 1080 by 1920 layout puts it, measured from the top of the
// screen (and from the left or right edge for side -1 or 1), so the bar stays up there on any shape.
void pinToTop(Object& o, int side = 0) {
    auto* rt = o.getComponent<engine::ui::RectTransform>();
    const float anchorX = 0.5f + 0.5f * float(side);
    rt->anchorMin = rt->anchorMax = {anchorX, 1};
    rt->anchoredPosition -= Vec2{540.0f * float(side), 960};
}

} // namespace

void buildGameplayUi(engine::World& world, const GameplayUiTargets& targets) {
    Game::LevelLoader& loader = *targets.loader;
    Game::ManagerUI& panels = *targets.panels;
    Game::GameplayManager& gameplay = *targets.gameplay;
    Object& canvas = kit::canvas(world, "Canvas");

    // The in-game screen: caption and pause on top, retry and home below with the boss banner between
    // them; all within kHudHeight of the top, which the camera keeps clear of the lot.
    Object& inGame = world.createObject("InGame", &canvas.transform());
    inGame.addComponent<engine::ui::RectTransform>().stretchToParent();
    auto& inGameUi = inGame.addComponent<Game::InGameUI>();
    Object& captionBack = kit::card(world, "CaptionBack", inGame, {0, 860}, {620, 104}, palette::caption);
    captionBack.getComponent<engine::ui::Image>()->cornerRadius = 52;
    captionBack.getComponent<engine::ui::Image>()->raycastTarget = false;
    loader.levelText = &kit::label(world, "LevelText", inGame, "", {0, 860}, {600, 90}, 56, true);
    pinToTop(captionBack);
    pinToTop(loader.levelText->object());
    auto& pause = kit::button(world, "Pause", inGame, "", {440, 860}, {130, 110}, palette::neutral);
    for (float x : {-17.0f, 17.0f}) {
        Object& bar = kit::card(world, x < 0 ? "BarLeft" : "BarRight", pause.object(), {x, 0}, {18, 54}, palette::text);
        bar.getComponent<engine::ui::Image>()->cornerRadius = 5;
        bar.getComponent<engine::ui::Image>()->raycastTarget = false;
    }
    kit::onClick(pause, panels, &Game::ManagerUI::levelPaused);
    pinToTop(pause.object(), 1);
    auto& shopButton = kit::button(world, "Shop", inGame, "Shop", {-440, 860}, {130, 110}, palette::primary);
    kit::onClick(shopButton, *targets.shop, &menus::MainMenug::openStore);
    pinToTop(shopButton.object(), -1);
    auto& retry = kit::button(world, "Restart", inGame, "Retry", {-400, 730}, kSmall, palette::neutral);
    kit::onClick(retry, loader, &Game::LevelLoader::levelRestart);
    inGameUi._restartButton = &retry;
    pinToTop(retry.object(), -1);
    auto& home = kit::button(world, "Home", inGame, "Home", {400, 730}, kSmall, palette::neutral);
    kit::onClick(home, loader, &Game::LevelLoader::BackHome);
    inGameUi._homeButton = &home;
    pinToTop(home.object(), 1);
    // The boss banner, with the moves left on its lower half (both show on boss levels only).
    Object& boss = kit::card(world, "BossMode", inGame, {0, 705}, {440, 150}, palette::danger);
    kit::label(world, "Label", boss, "BOSS LEVEL", {0, 35}, {420, 60}, 44, true);
    boss.setActive(false);
    pinToTop(boss);
    loader.BossMode = &boss;
    auto& movesLeft = kit::label(world, "MovesLeft", inGame, "", {0, 668}, {420, 60}, 40, true);
    movesLeft.object().addComponent<Game::TapManager>();
    movesLeft.object().setActive(false);
    pinToTop(movesLeft.object());
    loader.tMovesLeft = &movesLeft.object();

    // The start and finish screens that the controller switches.
    Object& start = overlay(world, "Start", canvas, "Ready?", 520);
    auto& startUi = start.addComponent<Game::StartUI>();
    startUi._playButton = &kit::button(world, "Play", *start.find("Box"), "Play", {0, -80}, kWide, palette::primary);
    Object& finish = overlay(world, "Finish", canvas, "Finished", 820);
    Object& finishBox = *finish.find("Box");
    auto& finishUi = finish.addComponent<Game::FinishUI>();
    finishUi._nextButton = &kit::button(world, "Next", finishBox, "Next", {0, 90}, kWide, palette::primary);
    finishUi._restartButton = &kit::button(world, "Restart", finishBox, "Retry", {0, -90}, kWide, palette::secondary);
    finishUi._homeButton = &kit::button(world, "Home", finishBox, "Home", {0, -270}, kWide, palette::neutral);
    kit::onClick(*finishUi._nextButton, loader, &Game::LevelLoader::NextLevel);
    kit::onClick(*finishUi._restartButton, loader, &Game::LevelLoader::levelRestart);
    kit::onClick(*finishUi._homeButton, loader, &Game::LevelLoader::BackHome);
    Game::UIController& screens = *targets.screens;
    screens._startUI = &startUi;
    screens._inGameUI = &inGameUi;
    screens._finishUI = &finishUi;
    screens._levelLoader = &loader;

    // Level complete: this win's reward, the coin total, next, replay, home and other games.
    Object& complete = overlay(world, "LevelComplete", canvas, "Level Complete!", 1640);
    Object& box = *complete.find("Box");
    addLevelCompleteProgress(world, complete, box, targets.levelCount, targets.bestSwipes);
    kit::label(world, "RewardCaption", box, "Reward", {-150, 360}, {360, 80}, kit::kBodySize);
    loader.levelRewardText = &kit::label(world, "Reward", box, "0", {170, 360}, {260, 80}, 60, true, palette::coin);
    kit::label(world, "TotalCaption", box, "Coins", {-150, 260}, {360, 80}, kit::kBodySize);
    loader.totalRewardText = &kit::label(world, "Total", box, "0", {170, 260}, {260, 80}, 60, true, palette::coin);
    kit::onClick(kit::button(world, "Next", box, "Next Level", {0, 90}, kWide, palette::primary), loader,
                 &Game::LevelLoader::NextLevel);
    kit::onClick(kit::button(world, "Restart", box, "Replay", {0, -90}, kWide, palette::secondary), loader,
                 &Game::LevelLoader::levelRestart);
    kit::onClick(kit::button(world, "Home", box, "Home", {0, -270}, kWide, palette::neutral), loader,
                 &Game::LevelLoader::BackHome);
    kit::label(world, "MoreGames", box, "More games", {0, -400}, {820, 70}, 40, false, palette::softText);
    for (int i = 0; i < 6; ++i) {
        auto& game = kit::button(world, "Game" + std::to_string(i + 1), box, std::to_string(i + 1),
                                 {-330.0f + 132.0f * float(i), -500}, {110, 110}, palette::neutral);
        game.addListener(loader, [l = &loader, i] { l->OpenGameLink(i); });
    }
    loader.levelCompl = &complete;
    panels.levelComplete = &complete;
    gameplay.LevelCompletePanel = &complete;

    // Level failed: the coin total, retry and home.
    Object& failed = overlay(world, "LevelFail", canvas, "Level Failed", 820);
    Object& failedBox = *failed.find("Box");
    kit::label(world, "TotalCaption", failedBox, "Coins", {-150, 170}, {360, 80}, kit::kBodySize);
    loader.failedTotalReward = &kit::label(world, "Total", failedBox, "0", {170, 170}, {260, 80}, 60, true, palette::coin);
    kit::onClick(kit::button(world, "Restart", failedBox, "Retry", {0, -20}, kWide, palette::primary), panels,
                 &Game::ManagerUI::levelRestart);
    kit::onClick(kit::button(world, "Home", failedBox, "Home", {0, -200}, kWide, palette::neutral), panels,
                 &Game::ManagerUI::backHome);
    panels.levelFail = &failed;
    gameplay.LevelFailPanel = &failed;

    // Pause: resume, retry, home.
    Object& paused = overlay(world, "Paused", canvas, "Paused", 820);
    Object& pausedBox = *paused.find("Box");
    auto& resume = kit::button(world, "Resume", pausedBox, "Resume", {0, 90}, kWide, palette::primary);
    kit::onClick(resume, panels, &Game::ManagerUI::levelResumed);
    kit::onClick(kit::button(world, "Restart", pausedBox, "Retry", {0, -90}, kWide, palette::secondary), panels,
                 &Game::ManagerUI::levelRestart);
    kit::onClick(kit::button(world, "Home", pausedBox, "Home", {0, -270}, kWide, palette::neutral), panels,
                 &Game::ManagerUI::backHome);
    panels.Paused = &paused;

    // A level whose file could not be read: say so and offer the way home.
    Object& unavailable = overlay(world, "LevelUnavailable", canvas, "Sorry", 620);
    Object& unavailableBox = *unavailable.find("Box");
    loader.levelUnavailableText = &kit::label(world, "Message", unavailableBox, "This level could not be loaded.",
                                              {0, 40}, {820, 120}, kit::kBodySize);
    auto& unavailableHome = kit::button(world, "Home", unavailableBox, "Home", {0, -160}, kWide, palette::primary);
    kit::onClick(unavailableHome, panels, &Game::ManagerUI::backHome);
    loader.levelUnavailable = &unavailable;

    Object& notEnough = overlay(world, "NotEnoughCoins", canvas, "Not enough coins", 320);
    gameplay.NotEnoughCoins = &notEnough;

    const PackShopPage shop = buildPackShop(world, canvas, *targets.shop);

    loader.Loading = &kit::loadingOverlay(world, "Loading", canvas, 3.0f).root;

    // Back pauses the level, or resumes it; a finished level waits for the player's choice.
    auto& back = canvas.addComponent<app::BackAction>();
    back.blockers = {loader.Loading, &complete, &failed};
    back.buttons = shop.closeButtons;
    back.buttons.insert(back.buttons.end(), {&resume, &unavailableHome, &pause});
}

} // namespace content
