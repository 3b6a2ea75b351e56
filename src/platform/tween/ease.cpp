/*
 * Clamps progress first, so overshooting input stays at the ends.
 */
#include "platform/tween/ease.h"

#include "platform/core/math.h"

namespace engine {

float evaluateEase(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        if (t < 0.5f) return 2.0f * t * t;
        {
            // Mirrors the first half: t = 0.75 gives u = 0.5 and 0.875.
            float u = 2.0f - 2.0f * t;
            return 1.0f - 0.5f * u * u;
        }
    }
    return t;
}

} // namespace engine
