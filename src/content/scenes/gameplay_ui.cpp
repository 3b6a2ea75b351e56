/*
 * Builds the whole interface of the swipe scene in one top-down pass and then leaves it to others
 * to run. Each block creates a hidden panel or a bar of widgets, connects its buttons to the
 * loader, the panel manager or a rewarded video, and stores the addresses of what must change
 * later in the targets' fields. Those fields are the only link afterwards: the managers write
 * texts and switch panels through them. Order matters where a later step reads an earlier one, as
 * with the coin total, the shop's close buttons and the loading overlay that the back action
 * needs.
 */
#include "content/scenes/gameplay_ui.h"

#include "app/back_action.h"
#include "content/loading_tips.h"
#include "content/scenes/level_complete_progress.h"
#include "content/scenes/pack_shop_ui.h"
#include "content/rewarded_buttons.h"
#include "content/ui_kit.h"
#include "menus/main_menu.h"
#include "menus/switch_look.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "store/sound_settings.h"
#include "store/stored.h"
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

// The shared size of the stacked main buttons. On a 900 wide card it leaves (900 - 640) / 2 = 130
// units at either side.
constexpr Vec2 kWide{640, kit::kButtonHeight};

// A hidden panel over the level in the kit's frame; `closable` panels have the frame's close button.
Object& overlay(engine::World& world, const char* name, Object& canvas, const char* title, float cardHeight,
                engine::Color bar = palette::primary, bool closable = false) {
    // Only the root is returned. Callers reach the card again with find("Box"), so they depend on
    // the kit giving the card that name.
    return kit::dialog(world, name, canvas, {900, cardHeight}, title, bar, closable).root;
}

} // namespace

// The loader, panels, gameplay, screens and shop pointers are dereferenced without a check, so the
// caller must set them all. Listeners keep plain pointers to the loader and the panel manager,
// which therefore have to live as long as the buttons can be pressed.
void buildGameplayUi(engine::World& world, const GameplayUiTargets& targets) {
    Game::LevelLoader& loader = *targets.loader;
    Game::ManagerUI& panels = *targets.panels;
    Game::GameplayManager& gameplay = *targets.gameplay;
    Object& canvas = kit::canvas(world, "Canvas");

    // The in-game screen: caption and pause on top, retry and home below with the boss banner between
    // them; all within kHudHeight of the top, which the camera keeps clear of the lot.
    Object& inGame = world.createObject("InGame", &canvas.transform());
    // The screen fills the canvas, so that edges used by kit::pin below are the edges of the
    // canvas and not of a fixed box.
    inGame.addComponent<engine::ui::RectTransform>().stretchToParent();
    auto& inGameUi = inGame.addComponent<Game::InGameUI>();
    Object& captionBack = kit::card(world, "CaptionBack", inGame, {0, 860}, {560, 104}, palette::caption);
    // Half of the 104 height, which makes the ends of the caption full half circles. Change both
    // together.
    captionBack.getComponent<engine::ui::Image>()->cornerRadius = 52;
    // The backing is decoration, so it must not take touches meant for what lies under it.
    captionBack.getComponent<engine::ui::Image>()->raycastTarget = false;
    loader.levelText = &kit::label(world, "LevelText", inGame, "", {0, 860}, {540, 90}, 56, true);
    kit::pin(captionBack, kit::Edge::Top);
    kit::pin(loader.levelText->object(), kit::Edge::Top);
    // Positions count from the centre: 540 is half the width, 24 the margin and 60 half the
    // button, so the centre is at x = 456 and the right edge at 516. The left column mirrors this.
    auto& pause = kit::iconButton(world, "Pause", inGame, kit::icon::pause, "", {540 - 24 - 60, 860}, {120, 120},
                                  palette::neutral);
    kit::onClick(pause, panels, &Game::ManagerUI::levelPaused);
    kit::pin(pause.object(), kit::Edge::TopRight);
    // The shop sits under the pause button, as Home sits under Restart.
    auto& shopButton = kit::iconButton(world, "Shop", inGame, kit::icon::shop, "", {540 - 24 - 60, 725}, {120, 120},
                                       palette::primary);
    kit::onClick(shopButton, *targets.shop, &menus::MainMenug::openStore);
    kit::pin(shopButton.object(), kit::Edge::TopRight);
    auto& retry = kit::iconButton(world, "Restart", inGame, kit::icon::retry, "", {-540 + 24 + 60, 860}, {120, 120},
                                  palette::neutral);
    kit::onClick(retry, loader, &Game::LevelLoader::levelRestart);
    // The button already has its listener; the in-game screen gets the pointer as well, as it does
    // for Home.
    inGameUi._restartButton = &retry;
    kit::pin(retry.object(), kit::Edge::TopLeft);
    auto& home = kit::iconButton(world, "Home", inGame, kit::icon::home, "", {-540 + 24 + 60, 725}, {120, 120},
                                 palette::neutral);
    kit::onClick(home, loader, &Game::LevelLoader::BackHome);
    inGameUi._homeButton = &home;
    kit::pin(home.object(), kit::Edge::TopLeft);
    // The boss banner, with the moves left on its lower half (both show on boss levels only).
    Object& boss = kit::card(world, "BossMode", inGame, {0, 705}, {440, 150}, palette::danger);
    // This position is relative to the banner's centre, so 35 here is y = 740 on the in-game
    // screen, in the banner's upper half.
    kit::label(world, "Label", boss, "BOSS LEVEL", {0, 35}, {420, 60}, 44, true);
    boss.setActive(false);
    kit::pin(boss, kit::Edge::Top);
    // The banner's lower edge, 705 - 75 = 630, is the lowest point of this bar. Moving anything
    // below that means checking kHudHeight, which the camera relies on.
    loader.BossMode = &boss;
    // A child of the in-game screen and not of the banner, so each has its own active state and
    // the loader needs a pointer to both. It spans y = 638 to 698, inside the banner's 630 to 780.
    auto& movesLeft = kit::label(world, "MovesLeft", inGame, "", {0, 668}, {420, 60}, 40, true);
    // The component shares the label's object, so it is switched on and off together with the
    // text.
    movesLeft.object().addComponent<Game::TapManager>();
    movesLeft.object().setActive(false);
    kit::pin(movesLeft.object(), kit::Edge::Top);
    loader.tMovesLeft = &movesLeft.object();

    // The start and finish screens that the controller switches.
    Object& start = overlay(world, "Start", canvas, "Ready?", 520);
    auto& startUi = start.addComponent<Game::StartUI>();
    // No listener is added here: the start screen just receives the button. The finish screen's
    // buttons below get both a pointer and a listener.
    startUi._playButton =
        &kit::iconButton(world, "Play", *start.find("Box"), kit::icon::play, "Play", {0, -90}, kWide, palette::primary);
    kit::label(world, "Hint", *start.find("Box"), "Swipe a plane to drive it out", {0, 60}, {800, 80}, kit::kBodySize,
               false, palette::darkText);
    Object& finish = overlay(world, "Finish", canvas, "Finished", 820, palette::success);
    // find must succeed, since its result is dereferenced at once. The same holds for each panel's
    // card below.
    Object& finishBox = *finish.find("Box");
    auto& finishUi = finish.addComponent<Game::FinishUI>();
    finishUi._nextButton = &kit::iconButton(world, "Next", finishBox, kit::icon::play, "Next", {0, 130}, kWide, palette::primary);
    finishUi._restartButton =
        &kit::iconButton(world, "Restart", finishBox, kit::icon::retry, "Retry", {0, -50}, kWide, palette::secondary);
    finishUi._homeButton = &kit::iconButton(world, "Home", finishBox, kit::icon::home, "Home", {0, -230}, kWide, palette::neutral);
    kit::onClick(*finishUi._nextButton, loader, &Game::LevelLoader::NextLevel);
    kit::onClick(*finishUi._restartButton, loader, &Game::LevelLoader::levelRestart);
    kit::onClick(*finishUi._homeButton, loader, &Game::LevelLoader::BackHome);
    // The controller takes the screens' components, not their root objects, so all three have to
    // be built by this point.
    Game::UIController& screens = *targets.screens;
    screens._startUI = &startUi;
    screens._inGameUI = &inGameUi;
    screens._finishUI = &finishUi;
    screens._levelLoader = &loader;

    // Level complete: this win's reward, the coin total, next, replay, home and other games.
    // The level's stars and the progress through the levels stand above the reward.
    Object& complete = overlay(world, "LevelComplete", canvas, "Level Complete!", 1640, palette::success);
    Object& box = *complete.find("Box");
    // The card's 1640 height is the least this call accepts. It uses the upper part down to the
    // bar's lower edge at 425 - 20 = 405; the reward captions begin right under it, at 360 + 40 =
    // 400.
    addLevelCompleteProgress(world, complete, box, targets.levelCount, targets.bestSwipes);
    kit::label(world, "RewardCaption", box, "Reward", {-150, 360}, {360, 80}, kit::kBodySize, false, palette::darkText);
    loader.levelRewardText =
        &kit::label(world, "Reward", box, "0", {170, 360}, {260, 80}, 60, true, palette::coinEdge);
    kit::label(world, "TotalCaption", box, "Coins", {-150, 260}, {360, 80}, kit::kBodySize, false, palette::darkText);
    // Must be set before the grant handler below is made, because the handler captures a reference
    // built from this pointer.
    loader.totalRewardText = &kit::label(world, "Total", box, "0", {170, 260}, {260, 80}, 60, true, palette::coinEdge);
    // This win's coins once more, for a video; once paid, the button goes and the total follows.
    auto& doubled = kit::iconButton(world, "DoubleReward", box, kit::icon::video, "x2", {345, 310}, {170, 170},
                                    palette::secondary);
    // Pressing asks for the video; the panel is updated separately, in the handler that follows
    // the grant.
    rewardedButton(doubled, ads::AdRewardedVideo::DoubleLevelReward);
    afterGrant(world, doubled, ads::AdRewardedVideo::DoubleLevelReward,
               [button = engine::ObjectRef(&doubled.object()), total = engine::Ref<engine::ui::Text>(loader.totalRewardText)] {
                   // The grant can arrive long after the press, when the panel may be gone, so
                   // both references are tested before use.
                   if (button) button->setActive(false);
                   // The total is read back from the store instead of being doubled on screen, so
                   // the label shows what was really saved.
                   if (total) total->text = std::to_string(store::getInt(store::keys::newLevelReward));
               });
    kit::onClick(kit::iconButton(world, "Next", box, kit::icon::play, "Next Level", {0, 90}, kWide, palette::primary), loader,
                 &Game::LevelLoader::NextLevel);
    kit::onClick(kit::iconButton(world, "Restart", box, kit::icon::retry, "Replay", {0, -110}, kWide, palette::secondary),
                 loader, &Game::LevelLoader::levelRestart);
    kit::onClick(kit::iconButton(world, "Home", box, kit::icon::home, "Home", {0, -290}, kWide, palette::neutral), loader,
                 &Game::LevelLoader::BackHome);
    kit::label(world, "MoreGames", box, "More games", {0, -420}, {820, 70}, 40, false, palette::darkText);
    for (int i = 0; i < 6; ++i) {
        // The row is symmetric: i = 0 gives x = -330 and i = 5 gives 330. A step of 132 with 110
        // wide buttons leaves gaps of 22.
        auto& game = kit::button(world, "Game" + std::to_string(i + 1), box, std::to_string(i + 1),
                                 {-330.0f + 132.0f * float(i), -520}, {110, 110}, palette::neutral);
        // The index is captured by value, so each button keeps its own. It counts from 0, while
        // the name and the caption count from 1: button "1" opens link 0.
        game.addListener(loader, [l = &loader, i] { l->OpenGameLink(i); });
    }
    // One panel is known to three holders. Replacing it means updating all three fields, or one of
    // them would go on switching the old object.
    loader.levelCompl = &complete;
    panels.levelComplete = &complete;
    gameplay.LevelCompletePanel = &complete;

    // Level failed: the coin total, retry, the level skipped for a video, and home.
    Object& failed = overlay(world, "LevelFail", canvas, "Level Failed", 1000, palette::danger);
    Object& failedBox = *failed.find("Box");
    kit::label(world, "TotalCaption", failedBox, "Coins", {-150, 250}, {360, 80}, kit::kBodySize, false, palette::darkText);
    loader.failedTotalReward =
        &kit::label(world, "Total", failedBox, "0", {170, 250}, {260, 80}, 60, true, palette::coinEdge);
    // Retry and Home go through the panel manager here and on the pause panel, while the
    // level-complete and finish panels call the loader directly.
    kit::onClick(kit::iconButton(world, "Restart", failedBox, kit::icon::retry, "Retry", {0, 70}, kWide, palette::primary),
                 panels, &Game::ManagerUI::levelRestart);
    // The skip has no listener of its own here: the placement passed to the button identifies the
    // reward. The pause panel offers the same placement.
    rewardedButton(kit::iconButton(world, "SkipLevel", failedBox, kit::icon::video, "Skip level", {0, -110}, kWide,
                                   palette::secondary),
                   ads::AdRewardedVideo::SkipSwipeLevel);
    kit::onClick(kit::iconButton(world, "Home", failedBox, kit::icon::home, "Home", {0, -290}, kWide, palette::neutral),
                 panels, &Game::ManagerUI::backHome);
    panels.levelFail = &failed;
    gameplay.LevelFailPanel = &failed;

    // Pause: resume, retry, home, and the game's sound switch (the same as the settings').
    Object& paused = overlay(world, "Paused", canvas, "Paused", 1320, palette::neutral);
    Object& pausedBox = *paused.find("Box");
    // Kept in a variable because the back action at the end needs this button too.
    auto& resume = kit::iconButton(world, "Resume", pausedBox, kit::icon::play, "Resume", {0, 385}, kWide, palette::primary);
    kit::onClick(resume, panels, &Game::ManagerUI::levelResumed);
    rewardedButton(kit::iconButton(world, "SkipLevel", pausedBox, kit::icon::video, "Skip level", {0, 215}, kWide,
                                   palette::success),
                   ads::AdRewardedVideo::SkipSwipeLevel);
    kit::onClick(kit::iconButton(world, "Restart", pausedBox, kit::icon::retry, "Retry", {0, 45}, kWide, palette::secondary),
                 panels, &Game::ManagerUI::levelRestart);
    kit::onClick(kit::iconButton(world, "Home", pausedBox, kit::icon::home, "Home", {0, -125}, kWide, palette::neutral),
                 panels, &Game::ManagerUI::backHome);
    // Kiddy, the lot's mascot, joins the player for a video.
    rewardedButton(kit::iconButton(world, "MeetKiddy", pausedBox, kit::icon::video, "Meet Kiddy", {0, -295}, kWide,
                                   palette::success),
                   ads::AdRewardedVideo::MeetKiddy);
    kit::SwitchRow sound =
        kit::switchRow(world, "Sound", pausedBox, kit::icon::soundOn, kit::icon::soundOff, "Sound", {0, -475}, 640);
    // The look asks the store and keeps no copy, so a change made in the settings is reflected
    // here as well.
    sound.look.source = [] { return store::isSoundOn(); };
    // The direction is decided at the moment of the press from the stored state, so it stays right
    // even if the sound was switched elsewhere in between.
    sound.button.addListener(panels, [p = &panels] {
        if (store::isSoundOn())
            p->SoundoFF();
        else
            p->SoundON();
    });
    panels.Paused = &paused;

    // A level whose file could not be read: say so and offer the way home.
    Object& unavailable = overlay(world, "LevelUnavailable", canvas, "Sorry", 620, palette::danger);
    Object& unavailableBox = *unavailable.find("Box");
    // The loader receives the text as well as the panel, so it can replace this default message.
    loader.levelUnavailableText = &kit::label(world, "Message", unavailableBox, "This level could not be loaded.",
                                              {0, 40}, {820, 120}, kit::kBodySize, false, palette::darkText);
    auto& unavailableHome =
        kit::iconButton(world, "Home", unavailableBox, kit::icon::home, "Home", {0, -160}, kWide, palette::primary);
    kit::onClick(unavailableHome, panels, &Game::ManagerUI::backHome);
    loader.levelUnavailable = &unavailable;

    Object& notEnough = overlay(world, "NotEnoughCoins", canvas, "Not enough coins", 420, palette::danger);
    kit::iconLabel(world, "Picture", *notEnough.find("Box"), kit::icon::coins, {0, -70}, 120, palette::coin);
    gameplay.NotEnoughCoins = &notEnough;

    // Uses the same menu object that the in-game shop button opens. The returned page is kept for
    // its close buttons, which the back action presses.
    const PackShopPage shop = buildPackShop(world, canvas, *targets.shop);

    // Has to come before the tips, which dereference this field, and before the blockers, which
    // copy its current value.
    loader.Loading = &kit::loadingOverlay(world, "Loading", canvas, 3.0f).root;
    addLoadingTips(world, *loader.Loading, TipSet::Swipe);

    // Back pauses the level, or resumes it; a finished level waits for the player's choice.
    auto& back = canvas.addComponent<app::BackAction>();
    // These panels hold back the back action: nothing can be paused during loading, and on the two
    // result panels the player has to pick a button.
    back.blockers = {loader.Loading, &complete, &failed};
    // The list runs from the panels over the level, the shop, pause and unavailable ones, down to
    // the level's own Pause button, which comes last. Keep that order when adding a panel.
    back.buttons = shop.closeButtons;
    back.buttons.insert(back.buttons.end(), {&resume, &unavailableHome, &pause});
}

} // namespace content
