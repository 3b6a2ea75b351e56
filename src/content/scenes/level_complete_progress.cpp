/*
 * Builds the upper part of the level-complete card and the reward panel that can open over it. The
 * code only creates widgets and hands them, with their data, to components on the card, which do
 * the updating later. The entry function adds the stars and score first, then creates the reward
 * component, gives it the bar and one progress entry per level, and finally passes it on so that
 * the reward panel can fill in its remaining fields.
 */
#include "content/scenes/level_complete_progress.h"

#include "ambient/level_rewards_n.h"
#include "ambient/on_enable_disable.h"
#include "content/rewarded_buttons.h"
#include "content/ui_kit.h"
#include "menus/coin_counter.h"
#include "menus/level_stars.h"
#include "menus/reward_script.h"
#include "platform/ui/image.h"

#include <string>

namespace content {
namespace {

using engine::Object;
using engine::World;
using namespace kit;

// Takes the list by value and moves it into the component, which then owns it. The parameter must
// not be read after that.
void addStars(World& world, Object& box, std::vector<int> bestSwipes) {
    auto& stars = box.addComponent<menus::LevelStars>();
    stars.bestSwipes = std::move(bestSwipes);
    Object& row = element(world, "Stars", box, {-60, 585}, {420, 120});
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -130, 0 and 130 in the row. The middle one is 8 higher and 124
        // wide instead of 104, which gives the row its arch.
        Object& star = element(world, "Star" + std::to_string(i + 1), row, {-130.0f + 130.0f * float(i), i == 1 ? 8.0f : 0.0f},
                               i == 1 ? engine::Vec2{124, 124} : engine::Vec2{104, 104});
        auto& image = star.addComponent<engine::ui::Image>();
        image.sprite = "star";
        // Each star starts in the component's own colour for a missed star, so an unearned one
        // needs no further change.
        image.color = stars.missed;
        image.raycastTarget = false;
        // Pushed from left to right, so the index in the list is the star's place in the row.
        stars.stars.push_back(&image);
    }
    stars.starRow = &row;
    stars.swipesText = &label(world, "Swipes", box, "", {0, 490}, {820, 60}, 40, false, palette::darkText);

    // The score of the challenges, counted up as the panel opens.
    label(world, "ScoreCaption", box, "Score", {350, 610}, {180, 50}, 34, false, palette::darkText);
    auto& score = label(world, "Score", box, "0", {350, 555}, {180, 60}, 48, true, palette::coin);
    // The counter sits on the very label it writes to, so the two are shown and hidden together.
    score.object().addComponent<menus::CoinCounter>().Score = &score;
}

// The panel hangs from the level-complete root and not from its card, so its dimming can cover the
// whole card.
void addRewardPanel(World& world, Object& panelRoot, menus::RewardScript& reward) {
    Object& root = panel(world, "RewardPanel", panelRoot, palette::dim);
    Object& card = kit::card(world, "Box", root, {0, 0}, {860, 900}, palette::panel);
    label(world, "Title", card, "Reward unlocked!", {0, 340}, {800, 110}, kHeadingSize - 10, true, palette::coin);
    Object& frame = kit::card(world, "Picture", card, {0, 120}, {260, 260}, palette::sky);
    Object& art = element(world, "Art", frame, {0, 0}, {240, 240});
    auto& image = art.addComponent<engine::ui::Image>();
    // A starting picture only; the reward component holds the image and can change the sprite.
    image.sprite = "reward_hurdle";
    image.color = engine::Color::white();
    image.raycastTarget = false;
    reward.RewardImage = &image;
    reward.RewardText = &label(world, "Text", card, "", {0, -80}, {800, 80}, kBodySize, true);
    rewardedButton(iconButton(world, "Claim", card, icon::video, "Claim with Video", {0, -220}, {600, 130},
                              palette::primary),
                   ads::AdRewardedVideo::ProgressClaims);
    auto& later = button(world, "Later", card, "Later", {0, -370}, {400, 110}, palette::neutral);
    // The listener holds a checked reference, so a press after the panel is destroyed does
    // nothing.
    later.addListener([shown = engine::ObjectRef(&root)] {
        if (shown) shown->setActive(false);
    });
    root.setActive(false);
    // The centre banner would lie over the reward's picture and text: opening the reward switches off
    // the level-complete panel's big banner, and the bottom one returns.
    root.addComponent<Game::OnEnableDisable>().ToDiable = &panelRoot;
    reward.RewardPanel = &root;
    // Texts and sprites match by index, but only for the first two: the bonus level has a text and
    // no sprite, so index 2 is valid in this list alone.
    reward.RewardString = {"2 extra hurdle uses", "2 extra hammers", "A bonus level to play"};
    reward.RewardSprite = {"reward_hurdle", "reward_hammer"};
}

} // namespace

void addLevelCompleteProgress(World& world, Object& panelRoot, Object& box, int levelCount,
                              std::vector<int> bestSwipes) {
    addStars(world, box, std::move(bestSwipes));

    auto& reward = box.addComponent<menus::RewardScript>();
    Object& track = card(world, "ProgressTrack", box, {-60, 425}, {620, 40}, palette::track);
    track.getComponent<engine::ui::Image>()->cornerRadius = 20;
    track.addComponent<Game::LevelRewardsN>();
    // As large as the track. The horizontal fill shows a part of it, so progress changes the
    // filled share and never the width.
    Object& fill = element(world, "Fill", track, {0, 0}, {620, 40});
    auto& bar = fill.addComponent<engine::ui::Image>();
    bar.color = palette::coin;
    bar.cornerRadius = 20;
    bar.fillMethod = engine::ui::FillMethod::Horizontal;
    bar.raycastTarget = false;
    reward.ProgressionBar = &bar;
    reward.ProgressText = &label(world, "Progress", box, "", {330, 425}, {160, 60}, 40, true, palette::coin);
    // Each level fills a fifth of the way to the next fifth level, whose win completes the stage.
    for (int i = 0; i < levelCount; ++i) {
        // Level indexes count from 0: i = 0 gives stage 1, i = 4 gives stage 5 and i = 5 starts
        // again at 1.
        const int stage = i % 5 + 1;
        // Both lists get one entry per level and must stay in step. Stage 3 adds "60" and 0.6;
        // stage 5 adds "100" and a full bar. With no levels both stay empty.
        reward.Progress.push_back(std::to_string(stage * 20));
        reward.ProgressRate.push_back(float(stage) / 5.0f);
    }
    reward.Slider = &track;
    addRewardPanel(world, panelRoot, reward);
}

} // namespace content
