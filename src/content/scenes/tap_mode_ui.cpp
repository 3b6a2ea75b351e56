#include "content/scenes/tap_mode_ui.h"

#include "ambient/on_enable_enable.h"
#include "app/back_action.h"
#include "content/loading_tips.h"
#include "content/rewarded_buttons.h"
#include "content/swipe_models.h"
#include "content/ui_kit.h"
#include "platform/media/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tapmode/level_manager.h"

#include <string>

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
namespace palette = kit::palette;

constexpr Vec2 kWide{640, kit::kButtonHeight};

Object& overlay(engine::World& world, const char* name, Object& canvas, const char* title, float cardHeight) {
    Object& root = kit::panel(world, name, canvas, palette::dim);
    Object& box = kit::card(world, "Box", root, {0, 0}, {900, cardHeight}, palette::panel);
    kit::label(world, "Title", box, title, {0, cardHeight * 0.5f - 110}, {820, 130}, kit::kHeadingSize, true);
    root.setActive(false);
    return root;
}

// Keeps an element where a 1080 by 1920 layout puts it, measured from the top (edge 1) or the bottom
// (edge -1) of the screen, so the bars hug the screen's edges on any shape.
void pin(Object& o, int edge) {
    auto* rt = o.getComponent<engine::ui::RectTransform>();
    rt->anchorMin.y = rt->anchorMax.y = edge > 0 ? 1.0f : 0.0f;
    rt->anchoredPosition.y -= 960.0f * float(edge);
}

// A dark rounded plate behind a caption over the 3D scene.
Object& plate(engine::World& world, const char* name, Object& parent, Vec2 centre, Vec2 size) {
    Object& o = kit::card(world, name, parent, centre, size, palette::caption);
    auto* image = o.getComponent<engine::ui::Image>();
    image->cornerRadius = size.y * 0.5f;
    image->raycastTarget = false;
    return o;
}

// A caption above a value, on a plate; returns the value's label.
engine::ui::Text& stat(engine::World& world, const char* name, Object& parent, const char* caption, Vec2 centre) {
    Object& group = kit::element(world, name, parent, centre, {260, 150});
    plate(world, "Plate", group, {0, 0}, {250, 140});
    kit::label(world, "Caption", group, caption, {0, 38}, {240, 50}, 34, false, palette::softText);
    engine::ui::Text& value = kit::label(world, "Value", group, "", {0, -18}, {240, 80}, 64, true);
    pin(group, 1);
    return value;
}

} // namespace

void buildTapModeUi(engine::World& world, tapmode::LevelManager& manager) {
    Object& canvas = kit::canvas(world, "Canvas");
    Object& hud = world.createObject("InGame", &canvas.transform());
    hud.addComponent<engine::ui::RectTransform>().stretchToParent();

    // The top bar: level and moves on the left, the coins, pause on the right.
    manager.levelNoText = &stat(world, "Level", hud, "LEVEL", {-405, 845});
    manager.noOfMovesText = &stat(world, "Moves", hud, "MOVES", {-135, 845});
    manager.coinsText = &kit::coinBalance(world, "Coins", hud, {178, 845});
    manager.coins = manager.coinsText;
    pin(manager.coinsText->object().transform().parent()->object(), 1);
    auto& pause = kit::button(world, "Pause", hud, "", {430, 845}, {140, 120}, palette::neutral);
    for (float x : {-18.0f, 18.0f}) {
        Object& bar = kit::card(world, x < 0 ? "BarLeft" : "BarRight", pause.object(), {x, 0}, {20, 58}, palette::text);
        bar.getComponent<engine::ui::Image>()->cornerRadius = 5;
        bar.getComponent<engine::ui::Image>()->raycastTarget = false;
    }
    pin(pause.object(), 1);

    // The bottom row, above the banner's strip: the hint, the helicopter with its count, and the
    // helicopter offered for an advert.
    constexpr float rowY = -960 + kit::kBannerStrip + 30 + 75;
    auto& hint = kit::iconButton(world, "Hint", hud, kit::icon::hint, "Hint", {-300, rowY}, {300, 150}, palette::secondary);
    kit::onClick(hint, manager, &tapmode::LevelManager::OnPressHintPowerUp);
    pin(hint.object(), -1);
    auto& heli =
        kit::iconButton(world, "Helicopter", hud, kit::icon::helicopter, "Heli", {150, rowY}, {300, 150}, palette::primary);
    manager.heliPowerupText = &kit::badge(world, heli, "", palette::danger);
    kit::onClick(heli, manager, &tapmode::LevelManager::OnPressHelicopterPowerup);
    manager.heliPowerButton = &heli.object();
    pin(heli.object(), -1);
    auto& heliAd = kit::iconButton(world, "HelicopterAd", hud, kit::icon::video, "Heli +1", {150, rowY}, {300, 150},
                                   palette::neutral);
    rewardedButton(heliAd, ads::AdRewardedVideo::Helicopter);
    heliAd.object().setActive(false);
    manager.heliAdPowerButton = &heliAd.object();
    pin(heliAd.object(), -1);

    // Level complete: the reward of this win, the coin total, next, replay, home and two other games.
    Object& win = overlay(world, "WinPanel", canvas, "Level Complete!", 1180);
    Object& winBox = *win.find("Box");
    kit::label(world, "RewardCaption", winBox, "Reward", {-150, 330}, {360, 80}, kit::kBodySize);
    manager.levelRewardsWin = &kit::label(world, "Reward", winBox, "0", {170, 330}, {260, 80}, 60, true, palette::coin);
    kit::label(world, "TotalCaption", winBox, "Coins", {-150, 230}, {360, 80}, kit::kBodySize);
    manager.totalRewardsWin = &kit::label(world, "Total", winBox, "0", {170, 230}, {260, 80}, 60, true, palette::coin);
    kit::onClick(kit::button(world, "Next", winBox, "Next Level", {0, 70}, kWide, palette::primary), manager,
                 &tapmode::LevelManager::OnPressNext);
    kit::onClick(kit::button(world, "Restart", winBox, "Replay", {0, -110}, kWide, palette::secondary), manager,
                 &tapmode::LevelManager::OnPressRestart);
    kit::onClick(kit::button(world, "Home", winBox, "Home", {0, -290}, kWide, palette::neutral), manager,
                 &tapmode::LevelManager::OnPressHome);
    kit::label(world, "MoreGames", winBox, "More games", {0, -410}, {820, 70}, 40, false, palette::softText);
    for (int i = 0; i < 2; ++i) {
        auto& game = kit::button(world, "Game" + std::to_string(i + 1), winBox, "Game " + std::to_string(i + 1),
                                 {-160.0f + 320.0f * float(i), -500}, {280, 110}, palette::neutral);
        game.addListener(manager, [m = &manager, i] { m->OnPressGameLink(i); });
    }
    manager.winPanel = &win;
    // The win's jingle starts as the panel opens; it sits beside the panel, not in it, so it plays to
    // its end whatever the player presses.
    Object& jingle = world.createObject("WinJingle");
    swipe_models::sound(jingle, "win").playOnAwake = true;
    jingle.setActive(false);
    win.addComponent<Game::OnEnableEnable>().TurnON = {&jingle};

    // Level failed: the coin total, what a win pays, retry and home.
    Object& lose = overlay(world, "LosePanel", canvas, "Level Failed", 1080);
    Object& loseBox = *lose.find("Box");
    kit::label(world, "RewardCaption", loseBox, "Win pays", {-150, 200}, {360, 80}, kit::kBodySize);
    manager.levelRewardsFail = &kit::label(world, "Reward", loseBox, "0", {170, 200}, {260, 80}, 60, true, palette::coin);
    kit::label(world, "TotalCaption", loseBox, "Coins", {-150, 100}, {360, 80}, kit::kBodySize);
    manager.totalRewardsFail = &kit::label(world, "Total", loseBox, "0", {170, 100}, {260, 80}, 60, true, palette::coin);
    auto& retry = kit::button(world, "Restart", loseBox, "Retry", {0, -70}, kWide, palette::primary);
    kit::onClick(retry, manager, &tapmode::LevelManager::OnPressRestart);
    rewardedButton(kit::iconButton(world, "SkipLevel", loseBox, kit::icon::video, "Skip level", {0, -250}, kWide,
                                   palette::secondary),
                   ads::AdRewardedVideo::SkipTapLevel);
    kit::onClick(kit::button(world, "Home", loseBox, "Home", {0, -430}, kWide, palette::neutral), manager,
                 &tapmode::LevelManager::OnPressHome);
    manager.losePanel = &lose;

    // Pause: resume, restart, home; the pause button and resume both toggle it.
    Object& paused = overlay(world, "PausePanel", canvas, "Paused", 1000);
    Object& pausedBox = *paused.find("Box");
    auto& resume = kit::button(world, "Resume", pausedBox, "Resume", {0, 180}, kWide, palette::primary);
    rewardedButton(kit::iconButton(world, "SkipLevel", pausedBox, kit::icon::video, "Skip level", {0, 0}, kWide,
                                   palette::secondary),
                   ads::AdRewardedVideo::SkipTapLevel);
    const engine::ObjectRef pausedRef = &paused;
    auto toggle = [m = &manager, pausedRef] { m->OnPressPauseAndResume(pausedRef.get()); };
    pause.addListener(manager, toggle);
    resume.addListener(manager, toggle);
    kit::onClick(kit::button(world, "Restart", pausedBox, "Restart", {0, -180}, kWide, palette::secondary), manager,
                 &tapmode::LevelManager::OnPressRestart);
    kit::onClick(kit::button(world, "Home", pausedBox, "Home", {0, -360}, kWide, palette::neutral), manager,
                 &tapmode::LevelManager::OnPressHome);

    // A level whose file could not be read: say so and offer the way home.
    Object& unavailable = overlay(world, "LevelUnavailable", canvas, "Sorry", 620);
    Object& unavailableBox = *unavailable.find("Box");
    manager.levelUnavailableText = &kit::label(world, "Message", unavailableBox, "This level could not be loaded.",
                                               {0, 40}, {820, 120}, kit::kBodySize);
    auto& unavailableHome = kit::button(world, "Home", unavailableBox, "Home", {0, -160}, kWide, palette::primary);
    kit::onClick(unavailableHome, manager, &tapmode::LevelManager::OnPressHome);
    manager.levelUnavailable = &unavailable;

    // The home action waits 8 seconds before it loads the menu; the overlay fills meanwhile.
    Object& loading = kit::loadingOverlay(world, "Loading", canvas, tapmode::LevelManager::kHomeDelaySeconds + 1).root;
    manager.loadingPanel = &loading;
    addLoadingTips(world, loading, TipSet::Tap);

    // Back pauses or resumes; on an ended level the player picks the next step.
    auto& back = canvas.addComponent<app::BackAction>();
    back.blockers = {&loading, &win, &lose};
    back.buttons = {&unavailableHome, &resume, &pause};
}

} // namespace content
