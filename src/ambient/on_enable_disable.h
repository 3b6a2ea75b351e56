// On a panel that must keep the centre banner away: when it is shown, the big-banner switch on
// `ToDiable` is switched off, which hides the centre banner and brings back the bottom one.
#pragma once

#include "platform/core/component.h"

namespace Game {

class OnEnableDisable : public engine::Component {
    HX_COMPONENT(OnEnableDisable)
  public:
    engine::ObjectRef ToDiable;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
};

} // namespace Game
