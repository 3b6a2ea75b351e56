// The first-run consent screen: a dialog with the privacy policy and the terms. Accepting is stored
// and skips the screen on later starts; declining goes on without storing anything, so the dialog
// comes back next time. Either way the next scene loads. Its object's first child is the dialog, the
// second the loading indicator.
#pragma once

#include "platform/core/component.h"

#include <string>

namespace ads {

class ConsentScript : public engine::Component {
    HX_COMPONENT(ConsentScript)
  public:
    int nextSceneIndex = 1;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    bool devMode = false;

    void visit(engine::FieldVisitor& v) override;
    void start() override;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

  private:
    void leave();

    engine::ObjectRef dialog;
    engine::ObjectRef Loading;
};

} // namespace ads
