// The challenges the swipe levels unlock: stored flags, so they stay with the game, not the level tables.
#pragma once

#include "store/keys.h"

#include <array>

namespace Game {

// Challenge n (1 to 9) is unlocked once the level index passes 10n - 1.
inline constexpr std::array<store::IntKey, 9> kChallengeKeys{
    store::keys::FirstChallenge, store::keys::SecondChallenge,  store::keys::ThirdChallenge,
    store::keys::FourthChallenge, store::keys::FifthChallenge,  store::keys::SixthChallenge,
    store::keys::SeventhChallenge, store::keys::EighthChallenge, store::keys::NinthChallenge};
inline constexpr int challengeThreshold(int n) { return 10 * n - 1; }

} // namespace Game
