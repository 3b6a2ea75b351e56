// Rewarded adverts in a scene: the grant object that pays them out, and buttons that store their reward
// index on it and then ask for the advert.
#pragma once

#include "ads/ad_rewarded_video.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

#include <functional>

namespace content {

// The scene's grant object, "RewardedVideo"; the first built in a scene is the one buttons reach.
ads::AdRewardedVideo& addRewardedGrants(engine::World& world);
// A press sets the reward index, then asks for a rewarded advert (or a rewarded interstitial).
void rewardedButton(engine::ui::Button& button, int rewardIndex, bool interstitial = false);
// Calls `then` after every grant of that index paid by the scene's grant object (built already), for as
// long as the button lives.
void afterGrant(engine::World& world, engine::ui::Button& button, int rewardIndex,
                std::function<void()> then);

} // namespace content
