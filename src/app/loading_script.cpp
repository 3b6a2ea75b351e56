/*
 * Drives a slider from a background scene load through a routine that takes one step a frame.
 * Scene entry waits for the shown value, not for the load itself.
 */
#include "app/loading_script.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace app {

engine::Ref<LoadingScript> LoadingScript::Instance;

void LoadingScript::awake() {
    if (!Instance) Instance = this;
}

void LoadingScript::LoadScene(int index) {
    startRoutine(LoadAsynchronously(index));
}

void LoadingScript::show(float value) {
    if (engine::ui::Slider* slider = progressSlider.get()) slider->setValue(value);
}

engine::Routine LoadingScript::LoadAsynchronously(int index) {
    show(0);
    load_ = engine().scenes().loadSceneAsync(index);
    if (!load_) co_return; // no such scene: the scene manager has said so
    load_->setAllowSceneActivation(false);
    shown_ = 0;
    while (!load_->isDone()) {
        float step = engine().time().deltaTime();
        float target = load_->progress();
        // With 0.2 shown, a target of 0.9 and a 0.1 second frame, this gives 0.3. A gap within one
        // step lands on the target exactly, so 0.9 is reached without rounding short.
        shown_ = target - shown_ <= step ? target : shown_ + step;
        show(shown_);
        if (shown_ >= kReleaseAt) {
            show(1);
            load_->setAllowSceneActivation(true);
        }
        co_await engine::nextFrame();
    }
}

} // namespace app
