// The advertising layer's single object, through which every advert is asked for. Callers look it up
// through `instance` and skip their advert when it is absent, which it is until a scene holds one.
// For now it only notes and logs the requests; the adverts themselves come with the advertising layer.
#pragma once

#include "platform/core/component.h"

namespace ads {

class AdsManager : public engine::Component {
    HX_COMPONENT(AdsManager)
  public:
    static engine::Ref<AdsManager> instance;

    void awake() override;
    void visit(engine::FieldVisitor& v) override;

    // A full-screen interstitial: shown when one is loaded, else a load starts for the next request.
    void showInterstitial();
    // The full-width banner at the bottom of the screen.
    void showAdaptiveBanner();

    int interstitialRequests = 0;
    int adaptiveBannerRequests = 0;
};

} // namespace ads
