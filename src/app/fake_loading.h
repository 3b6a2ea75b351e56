// The splash timer: ten seconds after the splash starts it opens the main menu, whatever else is on
// screen. Its bar settings are authored but unused: the splash bar is decoration.
#pragma once

#include "platform/core/component.h"

namespace app {

class fake_loading : public engine::Component {
    HX_COMPONENT(fake_loading)
  public:
    static constexpr float kSplashSeconds = 10.0f;

    engine::ObjectRef loadingBar;
    float fillSpeed = 0.5f;
    float amount = 0;
    bool isDone = false;
    engine::ObjectRef consent;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    // Opens build index 1 at once.
    void LoadNext();
};

} // namespace app
