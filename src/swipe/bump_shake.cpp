/*
 * Adds a fading offset to the position and takes it out before adding the next, so offsets never
 * pile up.
 */
#include "swipe/bump_shake.h"

#include "platform/core/engine.h"

#include <cmath>

namespace Game {

engine::Ref<BumpShake> BumpShake::instance;

void BumpShake::awake() {
    if (!instance) instance = this;
}

void BumpShake::shake() { left_ = kSeconds; }

void BumpShake::settle() {
    transform().setPosition(transform().position() - offset_);
    // Zeroed so that a second settle(), as from onDisable(), moves nothing.
    offset_ = {};
}

void BumpShake::update() {
    settle();
    // Tested after settle(), so the last offset is gone once the shake ends.
    if (left_ <= 0) return;
    left_ -= engine().time().unscaledDeltaTime;
    const float k = std::max(0.0f, left_ / kSeconds);
    // A fixed wobble (no random draws), quick and fading.
    const float t = (kSeconds - left_) * 55.0f;
    offset_ = engine::Vec3{std::sin(t), std::cos(t * 1.3f) * 0.6f, 0} * (kAmplitude * k);
    transform().setPosition(transform().position() + offset_);
}

} // namespace Game
