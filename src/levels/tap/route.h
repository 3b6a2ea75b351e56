// The way one tapped plane goes, simulated as the game plays it, physics step by physics step: its
// sensing box drives along its nose, meets markers (a turn when its code asks and its markers are
// armed; the re-arm delay after a turn), touches parked planes, crosses pedestrians' walks and leaves
// at the world border. Other planes do not change a plane's way, they only stop it (a crash winds it
// back to its stand), so a route is traced once and tells every plane that must be gone first.
#pragma once

#include "levels/tap/level.h"
#include "platform/core/math.h"

#include <vector>

namespace content {

struct TapRoute {
    bool leaves = false;       // reaches the world border (else its moves ran out on the field)
    std::vector<int> blockers; // planes its box touches on the way, in the order first touched
    std::vector<int> walks;    // pedestrians whose walk its box crosses
    std::vector<int> markers;  // markers its box enters, acted on or not
    int turns = 0;             // turns taken
    int markersIgnored = 0;    // markers met while disarmed by the re-arm delay after a turn
    float seconds = 0;         // from the tap to the border (or to rest)
    std::vector<TapCell> cells; // field cells its centre passes, in order, each once in a row
};

// Pose of a plane's body on the ground: centre (x, z) and yaw in degrees (0 faces +Z, 90 faces +X).
struct TapPose {
    engine::Vec2 centre;
    float yaw = 0;
};

// The route of level.planes[plane] tapped from its stand. `poses`, when given, receives the pose at
// every physics step until the border.
TapRoute traceTapRoute(const TapLevel& level, int plane, std::vector<TapPose>* poses = nullptr);

// Whether two boxes on the ground overlap: centre, half sizes across and along, yaw.
bool tapBoxesOverlap(engine::Vec2 a, engine::Vec2 halfA, float yawA, engine::Vec2 b, engine::Vec2 halfB, float yawB);

} // namespace content
