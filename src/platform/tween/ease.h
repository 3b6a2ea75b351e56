// Easing curves: map a tween's linear progress 0..1 to the eased progress 0..1.
#pragma once

namespace engine {

// Tweens that set no ease use OutQuad (see TweenSystem); timelines always run on a linear clock.
enum class Ease { Linear, OutQuad, InOutQuad };

constexpr Ease kDefaultEase = Ease::OutQuad;

// Exact at both ends: evaluate(e, 0) == 0 and evaluate(e, 1) == 1 for every ease.
float evaluateEase(Ease ease, float t);

} // namespace engine
