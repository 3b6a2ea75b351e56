// Remembers that a pack which may need a video was pressed, and shows the watch-video panel for it.
#pragma once

#include "platform/core/component.h"

namespace menus {

class JustToCheck : public engine::Component {
    HX_COMPONENT(JustToCheck)
  public:
    static engine::Ref<JustToCheck> Instance;

    bool Possibe = false;
    engine::ObjectRef WatchVideoAdPanel;

    void visit(engine::FieldVisitor& v) override;
    void awake() override;

    void CheckIfPossible();
};

} // namespace menus
