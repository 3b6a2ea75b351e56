/*
 * Derives world distances, durations and positions from a level's column and row counts.
 */
#include "levels/tap/rules.h"

#include <algorithm>

namespace content::tap_rules {

float planeDistance(const TapLevel& level) {
    // An 8 by 10 field gives 4 * 24 = 96 units, 12 seconds of taxiing.
    return kCellSize * float(2 * std::max(level.columns, level.rows) + 4);
}

float planeSeconds(const TapLevel& level) { return planeDistance(level) / kTaxiSpeed; }

engine::Vec3 cellCentre(const TapLevel& level, TapCell c) {
    // With 4 columns, column 0 lies at x = -6.
    return {(float(c.column) - float(level.columns - 1) * 0.5f) * kCellSize, 0.0f,
            (float(c.row) - float(level.rows - 1) * 0.5f) * kCellSize};
}

// Measured to the cells' outer edge, half a cell past the last centre.
float halfWidth(const TapLevel& level) { return float(level.columns) * kCellSize * 0.5f; }

float halfDepth(const TapLevel& level) { return float(level.rows) * kCellSize * 0.5f; }

} // namespace content::tap_rules
