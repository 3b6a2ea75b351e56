// On the selected mark of a shop button: while the mark shows, the button reads "SELECTED"; once it
// is hidden again, "SELECT".
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace Game {

class lITTLEtHING : public engine::Component {
    HX_COMPONENT(lITTLEtHING)
  public:
    static constexpr const char* kSelected = "SELECTED";
    static constexpr const char* kSelect = "SELECT";

    engine::Ref<engine::ui::Text> ToChange;

    void visit(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace Game
