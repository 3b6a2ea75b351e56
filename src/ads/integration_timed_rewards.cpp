/*
 * Subscribes to the timed rewards' claim event while enabled and turns each claimed index into an
 * amount added to the stored total.
 */
#include "ads/integration_timed_rewards.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "platform/services/timed_rewards.h"
#include "store/stored.h"

#include <string>

namespace ads {

void IntegrationTimedRewards::onEnable() {
    engine::TimedRewards* rewards = engine::TimedRewards::instance.get();
    // The flag prevents a second subscription, which would add each prize twice. With no rewards
    // object yet, nothing is subscribed until the next enable.
    if (!rewards || subscribed_) return;
    token_ = rewards->claimed().subscribe(*this, [this](int index) { OnClaimPrizeTimedRewards(index); });
    subscribed_ = true;
}

void IntegrationTimedRewards::onDisable() {
    if (!subscribed_) return;
    if (engine::TimedRewards* rewards = engine::TimedRewards::instance.get())
        rewards->claimed().unsubscribe(token_);
    // Cleared even if the rewards object is gone, so the next enable can subscribe afresh.
    subscribed_ = false;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    engine::TimedRewards* rewards = engine::TimedRewards::instance.get();
    const engine::TimedPrize* prize = rewards ? rewards->prize(index) : nullptr;
    if (!prize) {
        engine::log::warning("timed reward: no prize has index " + std::to_string(index));
        return;
    }
    // A total of 50 and a prize of 20 store 70.
    store::addInt(store::keys::MY_REWARD_KEY, prize->amount);
    engine().settings().flush();
}

} // namespace ads
