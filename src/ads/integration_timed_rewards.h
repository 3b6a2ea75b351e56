// Adds every prize claimed from the timed rewards to the stored total "MY_REWARD_KEY" and saves it at
// once. Listens while enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace ads {

class IntegrationTimedRewards : public engine::Component {
    HX_COMPONENT(IntegrationTimedRewards)
  public:
    void onEnable() override;
    void onDisable() override;

    void OnClaimPrizeTimedRewards(int index);

  private:
    engine::EventToken token_ = 0;
    bool subscribed_ = false;
};

} // namespace ads
