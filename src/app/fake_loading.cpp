#include "app/fake_loading.h"

#include "platform/core/engine.h"

namespace app {

void fake_loading::visit(engine::FieldVisitor& v) {
    v.field("loadingBar", loadingBar);
    v.field("fillSpeed", fillSpeed);
    v.field("amount", amount);
    v.field("isDone", isDone);
    v.field("consent", consent);
}

void fake_loading::start() {
    invoke("LoadNext", kSplashSeconds, [this] { LoadNext(); });
}

void fake_loading::LoadNext() {
    engine().scenes().loadScene(1);
}

} // namespace app
