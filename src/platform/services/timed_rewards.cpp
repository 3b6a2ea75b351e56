/*
 * Works out the daily prize from two stored integers and the device's local day. Nothing about the
 * streak is cached: today() recomputes it on each call through streakOn(), and claim() writes the
 * new day and count that the next call reads. The settings are changed in memory only; saving them
 * is left to others.
 */
#include "platform/services/timed_rewards.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/settings_store.h"

namespace engine {

Ref<TimedRewards> TimedRewards::instance;

// With 7 prizes, a claim yesterday and streak 3 give prize index 3, and claiming stores 4. A
// streak of 7 yesterday gives index 0.
StreakDay streakOn(std::int64_t today, std::int64_t lastDay, int streak, int prizeCount) {
    StreakDay d;
    if (prizeCount <= 0) return d;
    const bool knownRun = lastDay > 0 && lastDay <= today && streak >= 1 && streak <= prizeCount;
    if (knownRun && lastDay == today) {
        d.prize = streak - 1;
        d.streak = streak;
        return d;
    }
    d.claimable = true;
    // Yesterday's run goes on, unless it was complete; anything else starts a new one.
    d.prize = knownRun && lastDay == today - 1 && streak < prizeCount ? streak : 0;
    d.streak = d.prize;
    return d;
}

void TimedRewards::awake() {
    // The first component to awake keeps the role while the reference holds.
    if (!instance) instance = this;
}

void TimedRewards::visit(FieldVisitor& v) {
    v.field("dayKey", dayKey);
    v.field("streakKey", streakKey);
}

const TimedPrize* TimedRewards::prize(int index) const {
    if (index < 0 || index >= int(prizes.size())) return nullptr;
    return &prizes[size_t(index)];
}

StreakDay TimedRewards::today() {
    const SettingsStore& store = engine().settings();
    return streakOn(engine().device().wallClock().localDay(), store.getInt(dayKey, 0),
                    store.getInt(streakKey, 0), int(prizes.size()));
}

std::int64_t TimedRewards::secondsUntilNext() {
    if (today().claimable) return 0;
    return engine().device().wallClock().secondsToLocalMidnight();
}

int TimedRewards::claim() {
    const StreakDay d = today();
    if (!d.claimable) return -1;
    const std::int64_t day = engine().device().wallClock().localDay();
    SettingsStore& store = engine().settings();
    store.setInt(dayKey, std::int32_t(day));
    store.setInt(streakKey, d.prize + 1);
    log::info("timed reward: prize " + std::to_string(d.prize) + " claimed on day " + std::to_string(day));
    // Raised after both values are stored, so a listener calling today() sees the prize as taken.
    claimed_.raise(d.prize);
    return d.prize;
}

} // namespace engine
