// Builds the template of one swipe level from its data: the lot, the pieces with their sensor, hit
// volume, mover, bounce, effects and cart, the obstacles, hurdles and pedestrians, the exit road with its
// path to the finish, the finish volume and the win bursts.
#pragma once

#include "content/gameplay_layers.h"
#include "levels/swipe/level.h"

#include <string>

namespace engine {
class Object;
class World;
} // namespace engine

namespace content {

// The ground plan around a lot: the road's centre line lies this far outside the lot's edge, and the
// finish lane leaves the middle of the south side.
struct LotFrame {
    float halfWidth = 0; // of the lot, along X
    float halfDepth = 0; // along Z
    static constexpr float kRoadOffset = 2.6f;
    static constexpr float kRoadWidth = 3.9f; // the road's volume, from just outside the edge
    static constexpr float kFinishLane = 6.0f;
    // Everything the camera must show: the lot, the road and the finish lane.
    engine::Vec3 viewMin() const;
    engine::Vec3 viewMax() const;
};
LotFrame lotFrame(const SwipeLevel& level);

namespace swipe_tuning {
inline constexpr float kPieceTopSpeed = 16.0f;
inline constexpr float kPieceAcceleration = 5.0f;
inline constexpr float kRideSpeed = 20.0f; // world units a second along the road
// The exit barrier's arm: quick up, as a riding piece is fast, and slower down.
inline constexpr float kBarrierRaiseSeconds = 0.3f;
inline constexpr float kBarrierLowerSeconds = 0.6f;
inline constexpr float kPieceWidth = 1.6f;
inline constexpr float kPieceEndGap = 0.3f; // shorter than its cells, so neighbours never touch
} // namespace swipe_tuning

engine::Object& buildSwipeLevelTemplate(engine::World& world, const SwipeLevel& level, int index,
                                        const GameplayLayers& layers);

} // namespace content
