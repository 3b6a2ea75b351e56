// Waves of six levels: each opens with a breather (fewer planes, three spare taps) and climbs to a peak
// (deepest chains, one spare tap); every wave starts a little higher than the last. The field grows
// from 4 x 6 to 6 x 9, U-turns come in from level 12, pedestrians from level 14, one at first, two from
// level 30 and three on the last peaks.
#include "levels/tap/curve.h"

#include <algorithm>
#include <cmath>

namespace content {

TapGenerateOptions tapCurveOptions(int index) {
    TapGenerateOptions o;
    const int n = std::clamp(index, kTapFirstGeneratedLevel, tap_limits::kTemplateCount - 1) - kTapFirstGeneratedLevel;
    const double progress = n / 41.0;
    const int step = n % 6; // 0: the breather, 5: the peak
    const bool breather = step == 0;
    const bool peak = step == 5;

    o.columns = 4 + int(std::lround(2 * progress));
    o.rows = std::min(9, o.columns + 2 + (n % 3 == 2 ? 1 : 0));
    o.planes = 6 + int(std::lround(9 * progress)) + step / 2 - (breather ? 1 : 0);
    o.planes = std::min(o.planes, o.columns * o.rows / 3);
    o.markers = 2 + int(std::lround(5 * progress)) + (step % 2);
    o.turnPercent = 25 + int(std::lround(20 * progress));
    o.uturnPercent = index < 12 ? 0 : 8 + int(std::lround(14 * progress));
    o.closePercent = index < 20 ? 0 : 35;
    o.pedestrians = index < 14 ? 0 : (index < 30 ? (step % 3 == 1 ? 1 : 0) : (step % 2 == 1 ? 2 : 1));
    if (index >= 43 && peak) o.pedestrians = 3;
    o.depth = 2 + int(std::lround(3 * progress)) + (step >= 3 ? 1 : 0) - (breather ? 1 : 0);
    o.depth = std::max(2, o.depth);
    o.blocked = int(std::lround(o.planes * (0.35 + 0.30 * progress + (peak ? 0.1 : 0.0) - (breather ? 0.15 : 0.0))));
    o.margin = breather || index < 14 ? 3 : (peak || (step == 4 && progress > 0.5) ? 1 : 2);
    o.rounds = 500;
    return o;
}

uint64_t tapCurveSeed(int index, int attempt) {
    return 0x54415056ull + uint64_t(index) * 1000003ull + uint64_t(attempt) * 7919ull;
}

} // namespace content
