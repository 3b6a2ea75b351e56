/*
 * Ties buttons to the scene's grant object in two directions: a press stores an index and asks for
 * an advert, and a paid grant comes back with an index that afterGrant filters on.
 */
#include "content/rewarded_buttons.h"

#include "ads/set_rewarded_indexing.h"
#include "platform/core/object.h"

namespace content {

ads::AdRewardedVideo& addRewardedGrants(engine::World& world) {
    return world.createObject("RewardedVideo").addComponent<ads::AdRewardedVideo>();
}

void rewardedButton(engine::ui::Button& button, int rewardIndex, bool interstitial) {
    auto& indexing = button.object().addComponent<ads::SetRewardedIndexing>();
    button.addListener(indexing, [setter = &indexing, rewardIndex, interstitial] {
        // The index goes in before the advert is asked for. The grant object is looked up at each
        // press, so it may be built after the button.
        setter->SetIndex(rewardIndex);
        ads::AdRewardedVideo* grant = ads::AdRewardedVideo::Instance.get();
        if (!grant) return;
        if (interstitial)
            grant->Show_RewardedInterstitial_Video();
        else
            grant->ShowRewardedVideo();
    });
}

void afterGrant(engine::World& world, engine::ui::Button& button, int rewardIndex,
                std::function<void()> then) {
    // Found by the name addRewardedGrants gives it; if it isn't there yet, nothing is subscribed.
    engine::Object* holder = world.find("RewardedVideo");
    ads::AdRewardedVideo* grant = holder ? holder->getComponent<ads::AdRewardedVideo>() : nullptr;
    if (!grant) return;
    grant->granted().subscribe(button, [rewardIndex, then = std::move(then)](int index) {
        if (index == rewardIndex) then();
    });
}

} // namespace content
