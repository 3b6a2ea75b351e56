// What a rewarded advert pays out through. The rewarded and rewarded-interstitial controllers remember
// the target they show an advert for and call RewardAfterAd() on it once, when that advert's
// impression is recorded; a target destroyed in the meantime is skipped.
#pragma once

#include "platform/core/component.h"

namespace ads {

class RewardTarget : public engine::Component {
  public:
    virtual void RewardAfterAd() = 0;
};

} // namespace ads
