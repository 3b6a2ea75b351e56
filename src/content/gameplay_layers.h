// The physics layers of the swipe scene and which of them meet. A piece's volume counts once at the
// finish: only a riding piece's volume meets the finish, and its pedestrian hit volume meets nothing else.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct GameplayLayers {
    int piece = 0;      // parked and driving pieces: picked by the finger, sense everything on the lot
    int carHit = 0;     // a piece's pedestrian hit volume
    int riding = 0;     // a piece on the exit road: meets only the finish
    int pedestrian = 0;
    int road = 0;       // the exit road's volumes
    int finish = 0;
    int obstacle = 0;
    int zone = 0;       // scenery volumes that watch pieces pass (zones on the lot, the exit barrier)
};

// Registers the layers and sets the matrix rows of each.
GameplayLayers setUpGameplayLayers(engine::Engine& engine);

} // namespace content
