// Shows other objects whenever its own object is shown. `TurnOFF` is authored beside it but nothing
// is done with it: hiding the object leaves both lists as they are.
#pragma once

#include "platform/core/component.h"

#include <vector>

namespace Game {

class OnEnableEnable : public engine::Component {
    HX_COMPONENT(OnEnableEnable)
  public:
    std::vector<engine::ObjectRef> TurnON;
    std::vector<engine::ObjectRef> TurnOFF;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
};

} // namespace Game
