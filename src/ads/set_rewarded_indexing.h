// On a rewarded button: stores the button's reward index on the grant object before the advert is asked
// for.
#pragma once

#include "platform/core/component.h"

namespace ads {

class SetRewardedIndexing : public engine::Component {
    HX_COMPONENT(SetRewardedIndexing)
  public:
    // Sets the grant object's index when one is live; otherwise nothing.
    void SetIndex(int Tellme);
};

} // namespace ads
