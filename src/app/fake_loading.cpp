/*
 * Runs one splash timer and matches the loading bar to the consent dialog each frame. Both ask
 * consentWaiting, so the bar is hidden under the same condition that keeps LoadNext from opening
 * the menu.
 */
#include "app/fake_loading.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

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

void fake_loading::update() {
    if (engine::Object* bar = loadingBar.get()) {
        const bool shown = !consentWaiting();
        if (bar->activeSelf() != shown) bar->setActive(shown);
    }
}

bool fake_loading::consentWaiting() const {
    const engine::Object* screen = consent.get();
    // Without a screen or a dialog in it nothing can be waiting, so the timer opens the menu.
    if (!screen || screen->transform().childCount() == 0) return false;
    return screen->transform().child(0)->object().activeInHierarchy();
}

void fake_loading::LoadNext() {
    // Opening the menu now would pull the dialog away under the player's finger.
    if (consentWaiting()) {
        engine::log::info("splash: the consent dialog waits for an answer; the answer opens the menu");
        // The timer is not started again here, so the splash then stays until the answer.
        return;
    }
    engine().scenes().loadScene(1);
}

} // namespace app
