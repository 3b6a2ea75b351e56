// Prizes claimed once a day in a streak: the n-th day in a row gives the n-th prize, a missed day starts
// the streak over, and after the last prize it starts over too. The day is the device's local calendar
// day (its wall clock), and the progress is two stored integers whose keys the game names. A claim
// raises `claimed` with the prize's index; `prize(i)` looks a prize up.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TimedPrize {
    std::string name;
    int amount = 0;
};

// Where a streak stands on a day, worked out from the stored progress alone.
struct StreakDay {
    bool claimable = false;
    // The prize a claim gives today; when today's prize is taken, that prize.
    int prize = 0;
    // Prizes taken in a row, including today's when it is taken (0 to the number of prizes).
    int streak = 0;
};
// `lastDay`: the local day of the last claim (0: never); `streak`: prizes claimed in the run that ended
// on that day. A stored day in the future (a clock set back) or a streak out of range starts a new run,
// so no player is ever locked out of the prize.
StreakDay streakOn(std::int64_t today, std::int64_t lastDay, int streak, int prizeCount);

class TimedRewards : public Component {
    HX_COMPONENT(TimedRewards)
  public:
    static Ref<TimedRewards> instance;

    std::vector<TimedPrize> prizes;
    std::string dayKey = "TimedRewardDay";
    std::string streakKey = "TimedRewardStreak";

    Event<int>& claimed() { return claimed_; }

    void awake() override;
    void visit(FieldVisitor& v) override;

    // The prize at `index`, or nullptr outside the list.
    const TimedPrize* prize(int index) const;
    StreakDay today();
    // Seconds until the next prize may be claimed (0 when one may be claimed now).
    std::int64_t secondsUntilNext();
    // Takes today's prize: stores the progress, raises `claimed`, returns the index; -1 (and nothing
    // stored or raised) when today's prize was taken already or there are no prizes.
    int claim();

  private:
    Event<int> claimed_;
};

} // namespace engine
