/*
 * Rebuilds the whole panel every frame from the streak and from the stored day of the last
 * doubling, so no display state has to be kept in step. Claim pays the prize, marks it as taken
 * and refreshes at once. The doubling arrives from outside, seen as a hidden grant object, and
 * update turns that into the stored day.
 */
#include "menus/daily_reward_panel.h"

#include "menus/daily_prizes.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/services/device.h"
#include "platform/services/timed_rewards.h"
#include "store/stored.h"

#include <algorithm>

namespace menus {

namespace {

// As update runs every frame, objects already in the wanted state are left alone, and an empty
// reference is skipped.
void show(const engine::ObjectRef& ref, bool shown) {
    if (engine::Object* o = ref.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

void setText(const engine::Ref<engine::ui::Text>& ref, const std::string& text) {
    if (engine::ui::Text* t = ref.get(); t && t->text != text) t->text = text;
}

std::string coinsText(int coins) {
    return "You Got " + std::to_string(coins) + " Coins";
}

} // namespace

void DailyRewardPanel::visit(engine::FieldVisitor& v) {
    v.field("rewards", rewards);
    v.field("dayTiles", dayTiles);
    v.field("dayChecks", dayChecks);
    v.field("claimButton", claimButton);
    v.field("doubleButton", doubleButton);
    v.field("rewardText", rewardText);
    v.field("noteText", noteText);
    v.field("grantObject", grantObject);
    v.field("takenColor", takenColor);
    v.field("todayColor", todayColor);
    v.field("laterColor", laterColor);
}

std::string DailyRewardPanel::untilText(std::int64_t seconds) {
    // Rounds up to whole minutes, with 1 as the least: 18121 seconds become 303 minutes, shown as
    // "5 h 03 min", and 0 seconds still read "1 min".
    const std::int64_t minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
    const std::int64_t h = minutes / 60, m = minutes % 60;
    if (h == 0) return "Next prize in " + std::to_string(m) + " min";
    return "Next prize in " + std::to_string(h) + " h " + (m < 10 ? "0" : "") + std::to_string(m) + " min";
}

void DailyRewardPanel::Claim() {
    engine::TimedRewards* timed = rewards.get();
    if (!timed) return;
    const engine::StreakDay day = timed->today();
    // A press after today's prize was taken stops here and pays nothing; the second test keeps the
    // index within the prize table.
    if (!day.claimable || day.prize >= int(kDailyPrizes.size())) return;
    // Paid before the claim is announced, so the save that follows the claim holds the prize too.
    pay(kDailyPrizes[size_t(day.prize)]);
    timed->claim();
    update();
}

void DailyRewardPanel::update() {
    engine::TimedRewards* timed = rewards.get();
    if (!timed) return;
    const engine::StreakDay day = timed->today();
    const engine::WallClock clock = engine().device().wallClock();
    const int today = int(clock.localDay());
    // A hidden grant object counts as a doubling only once today's prize is taken, but it is shown
    // again either way.
    if (engine::Object* grant = grantObject.get(); grant && !grant->activeSelf()) {
        if (!day.claimable) store::setInt(store::keys::DailyRewardDoubledDay, today);
        grant->setActive(true);
    }
    // Comparing day numbers lets the mark lapse by itself: tomorrow the stored day no longer
    // matches.
    const bool doubled = !day.claimable && store::getInt(store::keys::DailyRewardDoubledDay) == today;

    for (size_t i = 0; i < dayTiles.size(); ++i) {
        // With a streak of 2 and prize index 2, tiles 0 and 1 are taken, tile 2 is today's and the
        // rest come later. Taken is tested first, so it wins over today.
        const bool taken = int(i) < day.streak;
        if (engine::ui::Image* tile = dayTiles[i].get())
            tile->color = taken ? takenColor : int(i) == day.prize ? todayColor : laterColor;
        if (i < dayChecks.size()) show(dayChecks[i], taken);
    }
    show(claimButton, day.claimable);
    show(doubleButton, !day.claimable && !doubled);
    const int coins = day.prize < int(kDailyPrizes.size()) ? kDailyPrizes[size_t(day.prize)].coins : 0;
    if (day.claimable) {
        setText(rewardText, "Day " + std::to_string(day.prize + 1) + " prize is ready");
        setText(noteText, day.prize == 0
                              ? "Each day in a row pays more"
                              : "Day " + std::to_string(day.prize + 1) + " in a row: keep it going");
    } else {
        // Only the text is doubled here, 100 coins reading as 200; this method pays nothing.
        setText(rewardText, coinsText(doubled ? coins * 2 : coins));
        setText(noteText,
                doubled ? untilText(clock.secondsToLocalMidnight()) : "Watch a video to double your coins");
    }
}

} // namespace menus
