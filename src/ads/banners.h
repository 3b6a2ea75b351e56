// The two banner views the advertising manager holds. The adaptive banner is the full-width strip at
// the bottom of menus and play; the big banner (320 by 100) sits in the centre while a panel carrying
// BigBannerAd is open. Each view is created once, loaded and hidden, and after that only shown and
// hidden; asking to show a banner that has no view yet creates the request and leaves it hidden.
#pragma once

#include "platform/core/component.h"
#include "platform/services/adverts.h"

#include <string>

namespace ads {

class AdaptiveBanner : public engine::Component {
    HX_COMPONENT(AdaptiveBanner)
  public:
    std::string adUnitId;

    void visit(engine::FieldVisitor& v) override;
    // The view exists from the manager's creation on, so that the first screen's show request finds
    // it (the house and recording services need no start-up of their own).
    void awake() override;
    void onDestroy() override;

    void ShowAd();
    void HideAd();
    bool hasView() const { return view_ != 0; }
    bool isShown() const;

  private:
    void RequestBanner();
    engine::AdvertId view_ = 0;
};

class BigBanner : public engine::Component {
    HX_COMPONENT(BigBanner)
  public:
    // Shown when a banner has loaded, hidden when the view is destroyed.
    engine::ObjectRef AdLoadedStatus;
    // The house service's published test unit until a setting says otherwise; always in test mode.
    std::string _adUnitId;

    BigBanner();
    void visit(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void CreateBannerView();
    void LogResponseInfo();
    bool hasView() const { return view_ != 0; }
    bool isShown() const;

  private:
    void handle(const engine::AdvertEvent& event);
    engine::AdvertId view_ = 0;
    std::string lastResponse_;
};

} // namespace ads
