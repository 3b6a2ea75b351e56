// The daily reward's week: every day pays 100 coins (so a doubled day is 200), and each day of a streak
// adds more power-ups than the day before.
#pragma once

#include "platform/services/timed_rewards.h"

#include <array>
#include <string>
#include <vector>

namespace menus {

struct DailyPrize {
    int coins = 0;
    int hammers = 0;
    int hurdles = 0;
    int helicopters = 0;
};

inline constexpr int kDailyCoins = 100;
inline constexpr std::array<DailyPrize, 7> kDailyPrizes{{
    {kDailyCoins, 0, 0, 0},
    {kDailyCoins, 1, 0, 0},
    {kDailyCoins, 0, 1, 0},
    {kDailyCoins, 1, 1, 0},
    {kDailyCoins, 1, 1, 1},
    {kDailyCoins, 2, 2, 1},
    {kDailyCoins, 3, 3, 2},
}};

// "100 coins", then each power-up on its own line ("+1 hammer", "+2 hurdles").
std::string describe(const DailyPrize& prize);
// The extras alone, one line each (empty for coins only).
std::vector<std::string> extrasOf(const DailyPrize& prize);
// The week as the timed rewards' prize list: named as described, the amount is the coins.
std::vector<engine::TimedPrize> dailyTimedPrizes();
// Pays the prize: coins to the balance, power-ups to their counts. A power-up whose first-run gift has
// not been given yet gets that gift now, so the gift cannot later overwrite the count.
void pay(const DailyPrize& prize);

} // namespace menus
