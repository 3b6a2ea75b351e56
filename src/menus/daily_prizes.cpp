#include "menus/daily_prizes.h"

#include "store/data.h"
#include "store/stored.h"

namespace menus {

namespace {

std::string counted(int n, const char* one, const char* many) {
    return "+" + std::to_string(n) + " " + (n == 1 ? one : many);
}

// The hammer and hurdle controllers give one free use the first time they start, by setting the count
// to 1; given here first, so that a count raised before the first level is kept.
void addPowerUp(const store::IntKey& count, const store::IntKey& gifted, int n) {
    if (n <= 0) return;
    if (store::getInt(gifted) == 0) {
        store::setInt(count, 1);
        store::setInt(gifted, 1);
    }
    store::addInt(count, n);
}

} // namespace

std::vector<std::string> extrasOf(const DailyPrize& prize) {
    std::vector<std::string> lines;
    if (prize.hammers > 0) lines.push_back(counted(prize.hammers, "hammer", "hammers"));
    if (prize.hurdles > 0) lines.push_back(counted(prize.hurdles, "hurdle", "hurdles"));
    if (prize.helicopters > 0) lines.push_back(counted(prize.helicopters, "helicopter", "helicopters"));
    return lines;
}

std::string describe(const DailyPrize& prize) {
    std::string text = std::to_string(prize.coins) + " coins";
    for (const std::string& line : extrasOf(prize))
        text += "\n" + line;
    return text;
}

std::vector<engine::TimedPrize> dailyTimedPrizes() {
    std::vector<engine::TimedPrize> prizes;
    for (const DailyPrize& p : kDailyPrizes)
        prizes.push_back({describe(p), p.coins});
    return prizes;
}

void pay(const DailyPrize& prize) {
    store::addInt(store::keys::newLevelReward, prize.coins);
    addPowerUp(store::keys::HammerCount, store::keys::HammerAfterBuy, prize.hammers);
    addPowerUp(store::keys::HurdleCount, store::keys::HurdleAfterBuy, prize.hurdles);
    if (prize.helicopters > 0)
        store::Data::heliPowerup(store::addClamped(store::Data::heliPowerup(), prize.helicopters));
}

} // namespace menus
