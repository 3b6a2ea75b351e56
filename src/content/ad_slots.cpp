/*
 * Attaches advert components to buttons and panels that the screens have already made.
 */
#include "content/ad_slots.h"

#include "ads/big_banner_ad.h"
#include "ads/interstitial_ad_new.h"
#include "content/ui_kit.h"
#include "platform/core/object.h"
#include "platform/services/house_adverts.h"
#include "platform/ui/button.h"

namespace content {

void interstitialOnPress(engine::ui::Button& button, bool nextButton) {
    engine::Object& o = button.object();
    auto& ad = o.addComponent<ads::InterstitialAdNew>();
    ad.NextButton = nextButton;
    // The ad sits on the button's own object, so the captured pointer refers to a neighbour of the
    // button that calls it.
    button.addListener(ad, [a = &ad] { a->ShowAd(); });
}

void bigBannerSlot(engine::World& world, engine::Object& panel, engine::Object& box, std::string tip,
                   engine::Color tipColor) {
    panel.addComponent<ads::BigBannerAd>();
    // The tip's box has exactly the banner's size, so a shown banner covers its whole area.
    kit::label(world, "BannerSlot", box, std::move(tip), {0, 0}, engine::kHouseCentreBannerSize, kit::kBodySize,
               false, tipColor);
}

} // namespace content
