// On a button: pressing it shows an interstitial on every third level of either mode. On a next
// button it also keeps the button hidden for its first three seconds, so a player tapping through the
// win panel does not skip on by accident (nor into an advert).
#pragma once

#include "platform/core/component.h"

namespace ads {

class InterstitialAdNew : public engine::Component {
    HX_COMPONENT(InterstitialAdNew)
  public:
    bool NextButton = false;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void ShowAd();
    void Enableit();
    // The rule alone: swipe index 2, 5, 8, ... or tap level number 3, 6, 9, ..., and adverts not removed.
    static bool wantsInterstitial();
};

} // namespace ads
