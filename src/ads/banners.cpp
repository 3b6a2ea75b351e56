/*
 * Creates, loads, shows and hides the two banner views through the advert service. Each component
 * owns one view by its id, where 0 means there is none. Waking creates the view, starts its load
 * and hides it; later calls only switch its visibility, and destroying the component gives the
 * view back. The big banner also follows the service's events, which drive its loaded indicator
 * and the response text kept for logging.
 */
#include "ads/banners.h"

#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/services/house_adverts.h"
#include "platform/ui/ui_system.h"

namespace ads {
namespace {

// The result can be null, so callers test it; onDestroy and viewShown then simply have nothing to
// do.
engine::Adverts* service(const engine::Component& c) {
    return c.engine().findSystem<engine::Adverts>();
}

// A missing service, an id the service does not find and a hidden view all count as not shown.
bool viewShown(const engine::Component& c, engine::AdvertId view) {
    engine::Adverts* s = service(c);
    const engine::AdvertInfo* a = s ? s->find(view) : nullptr;
    return a && a->visible;
}

// Both banners show and hide their view the same way, with the same log lines.
void showView(engine::Engine& e, engine::AdvertId view) {
    engine::Adverts& adverts = engine::adverts(e);
    // The view is hidden first even if it is already visible, so each show passes through both
    // states in this order.
    adverts.setBannerVisible(view, false);
    engine::log::info("Showing banner view.");
    adverts.setBannerVisible(view, true);
}

void hideView(engine::Engine& e, engine::AdvertId view) {
    // Without a view there is nothing to hide, and the service is not asked for.
    if (!view) return;
    engine::log::info("Hiding banner view.");
    engine::adverts(e).setBannerVisible(view, false);
}

} // namespace

// --- adaptive banner ---

void AdaptiveBanner::visit(engine::FieldVisitor& v) {
    v.field("adUnitId", adUnitId);
}

void AdaptiveBanner::awake() {
    // Immediate-mode labels (diagnostics) are drawn large enough to read on a phone.
    engine::ui::UiSystem::ensure(engine()).immediateLabelFontSize = 60;
    RequestBanner();
}

void AdaptiveBanner::onDestroy() {
    if (engine::Adverts* s = service(*this); s && view_) s->destroy(view_);
    // Clearing the id makes hasView() and isShown() answer false from here on.
    view_ = 0;
}

bool AdaptiveBanner::isShown() const {
    return viewShown(*this, view_);
}

void AdaptiveBanner::RequestBanner() {
    engine::Adverts& adverts = engine::adverts(engine());
    // A repeated request replaces the view; the old one must go first, as its id is overwritten
    // below and could no longer be destroyed.
    if (view_) adverts.destroy(view_);
    // Full width at the bottom; its height is the service's adaptive height for the screen.
    view_ = adverts.createBanner(engine::BannerPlacement::Bottom, adUnitId,
                                 [](engine::AdvertId, const engine::AdvertEvent& event) {
                                     // The callback captures nothing, so it does not depend on
                                     // this component still being alive. Only failures are logged.
                                     if (event.type == engine::AdvertEventType::FailedToLoad)
                                         engine::log::info("Banner view failed to load an ad with error : " +
                                                           event.message);
                                 });
    adverts.loadBanner(view_);
    // Loading and showing are separate steps: the view stays hidden until a ShowAd finds it.
    adverts.setBannerVisible(view_, false);
}

void AdaptiveBanner::ShowAd() {
    // With no view this call only prepares one; it takes a further ShowAd to make it visible.
    if (!view_)
        RequestBanner();
    else
        showView(engine(), view_);
}

void AdaptiveBanner::HideAd() {
    hideView(engine(), view_);
}

// --- big banner ---

BigBanner::BigBanner() : _adUnitId(engine::kHouseTestBannerUnit) {}

void BigBanner::visit(engine::FieldVisitor& v) {
    v.field("AdLoadedStatus", AdLoadedStatus);
    v.field("_adUnitId", _adUnitId);
}

void BigBanner::awake() {
    // The manager on this same object is tried first because its awake, which sets the static
    // reference, may not have run yet.
    AdsManager* manager = object().getComponent<AdsManager>();
    if (!manager) manager = AdsManager::instance.get();
    // This runs after the constructor's default and overrides whatever unit the field held, so it
    // has to come before LoadAd, which creates the view with it.
    if (manager && manager->testMode) _adUnitId = engine::kHouseTestBannerUnit;
    LoadAd();
}

void BigBanner::onDestroy() {
    if (engine::Adverts* s = service(*this); s && view_) s->destroy(view_);
    view_ = 0;
}

bool BigBanner::isShown() const {
    return viewShown(*this, view_);
}

void BigBanner::LoadAd() {
    // An existing view is reused: calling LoadAd again loads into the same view and hides it.
    if (!view_) CreateBannerView();
    engine::log::info("Loading banner ad.");
    engine::Adverts& adverts = engine::adverts(engine());
    adverts.loadBanner(view_);
    adverts.setBannerVisible(view_, false);
}

void BigBanner::CreateBannerView() {
    engine::log::info("Creating banner view.");
    // DestroyAd also switches the loaded indicator off, so it cannot stay on for a view that is
    // gone.
    if (view_) DestroyAd();
    // The callback holds a reference rather than a bare this, so an event arriving after the
    // component is destroyed is dropped by the null test.
    engine::Ref<BigBanner> self(this);
    view_ = engine::adverts(engine()).createBanner(engine::BannerPlacement::Centre, _adUnitId,
                                                   [self](engine::AdvertId, const engine::AdvertEvent& event) {
                                                       if (BigBanner* b = self.get()) b->handle(event);
                                                   });
    engine::log::info("Banner view created.");
}

void BigBanner::handle(const engine::AdvertEvent& event) {
    using engine::AdvertEventType;
    switch (event.type) {
    case AdvertEventType::Loaded:
        // Only a successful load writes this text. A later failure or DestroyAd leaves it, so
        // LogResponseInfo reports the last load that worked.
        lastResponse_ = event.message;
        engine::log::info("Banner view loaded an ad with response : " + event.message);
        if (engine::Object* o = AdLoadedStatus.get()) o->setActive(true);
        break;
    case AdvertEventType::FailedToLoad:
        engine::log::error("Banner view failed to load an ad with error : " + event.message);
        break;
    case AdvertEventType::Paid:
        engine::log::info("Banner view paid " + std::to_string(event.value) + " " + event.currency + ".");
        break;
    case AdvertEventType::ImpressionRecorded:
        engine::log::info("Banner view recorded an impression.");
        break;
    case AdvertEventType::Clicked:
        engine::log::info("Banner view was clicked.");
        break;
    case AdvertEventType::FullScreenOpened:
        engine::log::info("Banner view full screen content opened.");
        break;
    case AdvertEventType::FullScreenClosed:
        engine::log::info("Banner view full screen content closed.");
        break;
    // A banner grants nothing, so this event is ignored; the case keeps the switch complete.
    case AdvertEventType::UserEarnedReward:
        break;
    }
}

void BigBanner::ShowAd() {
    if (!view_)
        LoadAd();
    else
        showView(engine(), view_);
}

void BigBanner::HideAd() {
    hideView(engine(), view_);
}

void BigBanner::DestroyAd() {
    if (view_) {
        engine::log::info("Destroying banner view.");
        engine::adverts(engine()).destroy(view_);
        view_ = 0;
    }
    // Done even when there was no view, so the indicator is off after each call.
    if (engine::Object* o = AdLoadedStatus.get()) o->setActive(false);
}

void BigBanner::LogResponseInfo() {
    engine::log::info("Banner view response info : " + (lastResponse_.empty() ? std::string("none") : lastResponse_));
}

} // namespace ads
