#include "platform/tween/tween_node.h"

#include "platform/core/object.h"

#include <cmath>

namespace engine {

bool TweenNode::matches(const ObjectRef& object) const {
    return object.id().serial && (target == object || idObject == object);
}

void TweenNode::goTo(float t) {
    if (finished || killed) return;
    if (!begun) {
        begun = true;
        begin();
    }
    progressTo(t < 0 ? 0 : t);
}

void TweenNode::goToEnd() {
    if (finished || killed) return;
    if (!begun) {
        begun = true;
        begin();
    }
    finish();
}

void TweenNode::goToWithDelay(float t) {
    if (t < delay) return;
    if (t >= delay + duration) goToEnd();
    else goTo(t - delay);
}

void TweenNode::progressTo(float t) { apply(evaluateEase(ease, duration > 0 ? t / duration : 1.0f)); }

void TweenNode::finish() {
    // Marked first: the end value or the callback may kill or complete this very tween again.
    finished = true;
    end();
    if (killed || !onComplete) return;
    auto callback = onComplete; // the callback may replace itself
    callback();
}

Transform* TweenNode::targetTransform() const {
    Object* o = target.get();
    return o ? &o->transform() : nullptr;
}

float TweenNode::snap(float v) const { return snapping ? std::round(v) : v; }

} // namespace engine
