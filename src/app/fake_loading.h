// The splash timer: ten seconds after the splash starts it opens the main menu, unless the consent
// dialog is waiting for an answer then; the answer opens the menu instead. While the dialog is shown the
// loading bar is hidden, so it never shows from under the dialog.
#pragma once

#include "platform/core/component.h"

namespace app {

class fake_loading : public engine::Component {
    HX_COMPONENT(fake_loading)
  public:
    static constexpr float kSplashSeconds = 10.0f;

    // The bar and its caption, hidden while the consent dialog is shown.
    engine::ObjectRef loadingBar;
    float fillSpeed = 0.5f;
    float amount = 0;
    bool isDone = false;
    // The consent screen; its first child is the dialog.
    engine::ObjectRef consent;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;
    // Opens build index 1 at once, unless the consent dialog is shown.
    void LoadNext();

  private:
    bool consentWaiting() const;
};

} // namespace app
