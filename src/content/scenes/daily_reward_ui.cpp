/*
 * Builds the daily reward dialog and the service behind it, and wires the two together. The
 * TimedRewards service gets its prizes and store keys first, then the panel is pointed at it and
 * at the grant object. Seven day tiles are laid out from the prize table, each adding its image
 * and check mark to the panel's lists, and the reward text, the note and the two buttons follow
 * below them. Claim goes straight to the panel, while Double goes through the rewarded advert.
 */
#include "content/scenes/daily_reward_ui.h"

#include "ads/ad_rewarded_video.h"
#include "ads/integration_timed_rewards.h"
#include "content/rewarded_buttons.h"
#include "content/ui_kit.h"
#include "menus/daily_prizes.h"
#include "menus/daily_reward_panel.h"
#include "menus/main_menu.h"
#include "platform/services/timed_rewards.h"
#include "platform/ui/image.h"
#include "store/keys.h"

#include <string>

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::World;
using namespace kit;

constexpr Vec2 kPanel{960, 1500};
constexpr Vec2 kTile{290, 270};
constexpr float kTileStep = 305;

// A power-up of a prize: its picture and how many, side by side.
void item(World& world, Object& tile, const std::string& name, const char* glyph, int count, Vec2 at) {
    iconLabel(world, name + "Icon", tile, glyph, {at.x - 20, at.y}, 46);
    label(world, name + "Count", tile, std::to_string(count), {at.x + 22, at.y}, {44, 50}, 34, true);
}

// One day of the week: "Day N", its picture, the coins and the power-ups, a check mark once taken.
void dayTile(World& world, Object& box, int day, const menus::DailyPrize& prize, Vec2 centre, float width,
             menus::DailyRewardPanel& panel) {
    Object& tile = card(world, "Day" + std::to_string(day), box, centre, {width, kTile.y}, palette::neutral);
    auto& image = *tile.getComponent<engine::ui::Image>();
    image.cornerRadius = 32;
    image.raycastTarget = false;
    label(world, "Title", tile, "Day " + std::to_string(day), {0, 95}, {width - 20, 56}, 40, true);
    // The last day of the prize table shows a gift in place of coins.
    const bool last = day == int(menus::kDailyPrizes.size());
    iconLabel(world, "Picture", tile, last ? icon::gift : icon::coins, {0, 28}, 70,
              last ? palette::text : palette::coin);
    label(world, "Coins", tile, std::to_string(prize.coins) + " coins", {0, -38}, {width - 20, 50}, 34, true);
    struct Extra {
        const char* name;
        const char* glyph;
        int count;
    };
    const Extra extras[] = {{"Hammer", icon::hammer, prize.hammers},
                            {"Hurdle", icon::hurdles, prize.hurdles},
                            {"Heli", icon::helicopter, prize.helicopters}};
    int shown = 0;
    for (const Extra& e : extras)
        shown += e.count > 0;
    // Centres the row on the power-ups that have a count: one sits at 0, two at -45 and 45, three
    // at -90, 0 and 90. The counting pass above has to skip the same entries as the loop below.
    float x = -90.0f * float(shown - 1) * 0.5f;
    for (const Extra& e : extras) {
        if (e.count <= 0) continue;
        item(world, tile, e.name, e.glyph, e.count, {x, -95});
        x += 90;
    }
    // A 64-unit circle 2 units in from the tile's top right corner, placed from `width` so that it
    // also fits the wide tile. It starts hidden.
    Object& check =
        card(world, "Taken", tile, {width * 0.5f - 34, kTile.y * 0.5f - 34}, {64, 64}, palette::success);
    check.getComponent<engine::ui::Image>()->cornerRadius = 32;
    check.getComponent<engine::ui::Image>()->raycastTarget = false;
    iconLabel(world, "Check", check, icon::check, {0, 0}, 48);
    check.setActive(false);
    // Both lists grow by one per tile, so day N is at index N - 1 as long as the tiles are built
    // in day order.
    panel.dayTiles.push_back(&image);
    panel.dayChecks.push_back(&check);
}

} // namespace

// The grant object must exist already, as the panel and the reward label are tied to it here.
void buildDailyReward(World& world, Object& canvas, menus::MainMenug& menu, ads::AdRewardedVideo& grants) {
    Object& service = world.createObject("DailyRewards");
    auto& rewards = service.addComponent<engine::TimedRewards>();
    rewards.prizes = menus::dailyTimedPrizes();
    rewards.dayKey = store::keys::DailyRewardDay.name;
    rewards.streakKey = store::keys::DailyRewardStreak.name;
    service.addComponent<ads::IntegrationTimedRewards>();

    Dialog daily = dialog(world, "DailyReward", canvas, kPanel, "Daily Reward", palette::success);
    menu.DailyReward = &daily.root;
    auto& panel = daily.root.addComponent<menus::DailyRewardPanel>();
    panel.rewards = &rewards;
    panel.grantObject = &grants.object();
    panel.takenColor = palette::success;
    panel.todayColor = palette::primary;
    panel.laterColor = palette::neutral;

    // Days 1 to 3 and 4 to 6 in two rows, the week's big prize across the third.
    const float top = kPanel.y * 0.5f - kTitleBar - 30 - kTile.y * 0.5f;
    // Columns fall at -305, 0 and 305, which leaves 15 units between tiles 290 wide; the integer
    // division i / 3 picks the row.
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{kTileStep * float(i % 3 - 1), top - float(i / 3) * (kTile.y + 20)};
        dayTile(world, daily.box, i + 1, menus::kDailyPrizes[size_t(i)], at, kTile.x, panel);
    }
    // Spans all three columns: 2 * 305 + 290 = 900 units. The prize table needs at least seven
    // entries.
    dayTile(world, daily.box, 7, menus::kDailyPrizes[6], {0, top - 2 * (kTile.y + 20)},
            2 * kTileStep + kTile.x, panel);
    // MainMenug names the first day once the menu opens; the first tile's title is that label.
    menu.DayText = daily.box.find("Day1/Title")->getComponent<engine::ui::Text>();

    // The lower edge of the last tile. The reward text starts 30 units under it and the note 5
    // units under that.
    const float below = top - 2 * (kTile.y + 20) - kTile.y * 0.5f;
    engine::ui::Text& reward =
        label(world, "Reward", daily.box, "", {0, below - 70}, {880, 80}, 56, true, palette::darkText);
    panel.rewardText = &reward;
    // The panel and the grant object are given the same label, so a result from either can appear
    // in one place.
    grants.DailyRewardRewardPanelText = &reward;
    panel.noteText = &label(world, "Note", daily.box, "", {0, below - 150}, {880, 70}, kBodySize, false,
                            palette::darkText);
    // Both buttons use this spot, 40 units above the panel's lower edge, so only one of them
    // should be active at a time.
    const Vec2 action{0, -kPanel.y * 0.5f + 40 + kButtonHeight * 0.5f};
    auto& claim = iconButton(world, "Claim", daily.box, icon::gift, "Claim", action, {560, kButtonHeight},
                             palette::primary);
    onClick(claim, panel, &menus::DailyRewardPanel::Claim);
    panel.claimButton = &claim.object();
    auto& twice = iconButton(world, "Double", daily.box, icon::video, "Double coins", action,
                             {560, kButtonHeight}, palette::secondary);
    // The press reaches AdRewardedVideo::Instance, not `grants`, so the two need to be the same
    // object for the doubled reward to show here.
    rewardedButton(twice, ads::AdRewardedVideo::DoubleDailyReward);
    // Starts hidden, leaving Claim alone in the shared spot; the panel holds both button objects
    // so that it can swap them.
    twice.object().setActive(false);
    panel.doubleButton = &twice.object();
}

} // namespace content
