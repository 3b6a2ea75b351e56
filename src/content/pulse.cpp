/*
 * Scales X and Z along a cosine from 1 to 1 + amount and back, timed from onEnable so each showing
 * starts at normal size.
 */
#include "content/pulse.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

#include <cmath>

namespace content {

void Pulse::onEnable() {
    shownAt_ = engine().time().time;
    update();
}

void Pulse::update() {
    const double phase = (engine().time().time - shownAt_) * double(perSecond) * 2 * 3.14159265358979;
    const float s = 1.0f + amount * 0.5f * float(1 - std::cos(phase));
    transform().setLocalScale({s, 1, s});
}

} // namespace content
