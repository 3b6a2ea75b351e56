// On a panel that wants the big banner: a second after the panel opens the centre banner replaces the
// bottom one (not on the first level, nor on a boss level), and when the panel closes the bottom banner
// comes back.
#pragma once

#include "platform/core/component.h"

namespace ads {

class BigBannerAd : public engine::Component {
    HX_COMPONENT(BigBannerAd)
  public:
    static engine::Ref<BigBannerAd> Instance; // declared for the panels; nothing reads it
    bool CompletePanel = false;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void ShowAdNow();
};

} // namespace ads
