// While the hurdles are down a badge over their button counts the seconds until they stand again.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace Game {

class HurdleCountdown : public engine::Component {
    HX_COMPONENT(HurdleCountdown)
public:
    engine::ObjectRef badge;
    engine::Ref<engine::ui::Text> seconds;

    void visit(engine::FieldVisitor& v) override;
    void update() override;
};

} // namespace Game
