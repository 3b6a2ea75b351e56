/*
 * Keeps one full-screen advert going from load to show to the next load. A start, a request with
 * nothing to show and a closed advert all lead to LoadAd, which gives the advert service a
 * callback; events return through it into handle, which lights the indicator, pays the target or
 * loads again. Separate ids for the advert held, the one last shown and the one last paid out let
 * handle tell a late event of an older advert from a current one.
 */
#include "ads/ad_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace ads {

void AdController::visit(engine::FieldVisitor& v) {
    v.field("adUnitId", adUnitId);
    v.field("AdLoadedStatus", AdLoadedStatus);
}

void AdController::start() {
    // The first advert loads with the game, so the first request can show one.
    LoadAd();
}

// Accepts a null service, so teardown also works when no advert service exists. Clearing the id
// makes a second call do nothing.
void AdController::onDestroy() {
    if (advert_ == 0) return;
    if (auto* service = engine().findSystem<engine::Adverts>()) service->destroy(advert_);
    advert_ = 0;
}

bool AdController::isReady() const {
    return advert_ != 0 && engine::adverts(engine()).canShow(advert_);
}

void AdController::LoadAd() {
    engine::Adverts& service = engine::adverts(engine());
    if (const engine::AdvertInfo* a = service.find(advert_)) {
        // An advert in one of these states is kept, so repeated calls do not stack up loads. In
        // any other state it is destroyed first, and the controller holds one at most.
        if (a->state == engine::AdvertState::Loading || a->state == engine::AdvertState::Loaded ||
            a->state == engine::AdvertState::Showing)
            return;
        service.destroy(advert_);
    }
    engine::log::info(std::string("Loading the ") + label() + ".");
    // The callback can arrive after this component is gone, so it holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<AdController> self(this);
    advert_ = service.load(format(), adUnitId, [self](engine::AdvertId id, const engine::AdvertEvent& event) {
        if (AdController* c = self.get()) c->handle(id, event);
    });
}

void AdController::request(RewardTarget* grant) {
    // 1. Remember the object to pay, then show the loaded advert or start loading one.
    grantTarget_ = grant;
    // An interstitial passes null, and the flag then keeps handle from paying anyone.
    rewarded_ = grant != nullptr;
    engine::Adverts& service = engine::adverts(engine());
    if (advert_ != 0 && service.show(advert_)) {
        engine::log::info(std::string("Showing ") + label() + ".");
        shownAdvert_ = advert_;
    } else {
        if (advert_ != 0) service.show(advert_); // noted as asked for, though nothing can show
        engine::log::info(std::string(label()) + " is not ready yet; loading one.");
        LoadAd();
    }
    // 2. The indicator is hidden after every request.
    setIndicator(false);
}

void AdController::setIndicator(bool shown) {
    if (engine::Object* o = AdLoadedStatus.get()) o->setActive(shown);
}

void AdController::handle(engine::AdvertId advert, const engine::AdvertEvent& event) {
    using engine::AdvertEventType;
    switch (event.type) {
    case AdvertEventType::Loaded:
        engine::log::info(std::string(label()) + " loaded with response : " + event.message);
        if (advert == advert_) setIndicator(true);
        break;
    case AdvertEventType::FailedToLoad:
        engine::log::error(std::string(label()) + " failed to load an ad with error : " + event.message);
        break;
    case AdvertEventType::ImpressionRecorded:
        engine::log::info(std::string(label()) + " recorded an impression.");
        // 3. The grant belongs to the shown advert's impression, once.
        if (advert != shownAdvert_ || advert == grantedAdvert_) break;
        // Marked before paying, so a repeated impression of the same advert stops at the check
        // above, even if it arrives during RewardAfterAd. With the target gone, nothing is paid
        // and the advert still counts as granted.
        grantedAdvert_ = advert;
        if (RewardTarget* target = grantTarget_.get(); target && rewarded_) target->RewardAfterAd();
        break;
    case AdvertEventType::UserEarnedReward:
        engine::log::info(std::string(label()) + " rewarded the user.");
        break;
    case AdvertEventType::Paid:
        engine::log::info(std::string(label()) + " paid " + std::to_string(event.value) + " " + event.currency + ".");
        break;
    case AdvertEventType::Clicked:
        engine::log::info(std::string(label()) + " was clicked.");
        break;
    case AdvertEventType::FullScreenOpened:
        engine::log::info(std::string(label()) + " full screen content opened.");
        break;
    case AdvertEventType::FullScreenClosed:
        engine::log::info(std::string(label()) + " full screen content closed.");
        // 4. The next advert loads as soon as this one is gone.
        if (advert == advert_) LoadAd();
        break;
    }
}

} // namespace ads
