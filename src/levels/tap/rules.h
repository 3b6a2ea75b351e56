// The numbers of the tap mode that follow from a level's data, so that a level author places planes and
// markers and never writes a distance or a speed, and a solver replays a level exactly as the game plays
// it. assets/levels/tap/README.md explains each rule.
#pragma once

#include "levels/tap/level.h"
#include "platform/core/math.h"

namespace content::tap_rules {

// Placement: the field is centred on the world origin at y = 0, columns along +X, rows along +Z.
inline constexpr float kCellSize = 4.0f;

// A plane's sensing volume (its body), a marker's volume and the world border's volumes.
inline constexpr float kPlaneWidth = 1.6f;
inline constexpr float kPlaneLength = 3.2f;
inline constexpr float kMarkerSize = 0.8f;
// The border's inner faces lie this far outside the field's edge; its volumes are this thick.
inline constexpr float kBorderGap = kCellSize;
inline constexpr float kBorderThickness = 2.0f;

// Taxiing: every straight move runs at this many world units a second.
inline constexpr float kTaxiSpeed = 8.0f;

// Fixed times of a turn: the 90-degree swing with its advance, the pause after it, and the delays after
// which markers are acted on again.
inline constexpr float kTurnSeconds = 0.5f;
inline constexpr float kTurnPauseSeconds = 0.5f;
inline constexpr float kRearmSeconds = 1.0f;
inline constexpr float kCloseRearmSeconds = 0.5f;

// Length of one straight move: from any cell, along either axis, well past the border. Long against the
// advance of a turn, so a leg after a turn (aimed from where the plane met the marker) stays on its
// taxiway to within a fraction of a plane's width.
float planeDistance(const TapLevel& level);
// Duration of one straight move, in seconds.
float planeSeconds(const TapLevel& level);
// The advance during a turn: a plane meets a marker when its nose reaches the marker's volume, and this
// carries its centre onto the marker's cell centre.
inline constexpr float kDistanceForTurn = (kPlaneLength + kMarkerSize) * 0.5f;

engine::Vec3 cellCentre(const TapLevel& level, TapCell c);
// Half the field's size along X and Z.
float halfWidth(const TapLevel& level);
float halfDepth(const TapLevel& level);

} // namespace content::tap_rules
