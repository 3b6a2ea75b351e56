// The busiest shipped swipe level (the most pieces) opened in a headless engine, shared by the
// benchmarks of a game frame, of opening a level and of the frame collection.
#pragma once

#include "platform/core/engine.h"
#include "platform/path/path_cart.h"
#include "swipe/collision_listener.h"
#include "swipe/movable.h"

#include <memory>
#include <vector>

namespace bench {

inline constexpr int kBusiestLevel = 49; // 38 pieces on an 8 x 12 lot
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Piece {
    engine::Ref<Game::Movable> body;
    engine::Ref<Game::CollisionListener> sensor;
    engine::Ref<engine::PathCart> cart;
    bool moving() const { return (body && body->enabled()) || (cart && cart->enabled()); }
};

// An engine with the game's scenes, set to open the busiest level; log lines are dropped.
std::unique_ptr<engine::Engine> busiestLevelEngine();
// Opens the level (again) and runs two frames; the pieces stand parked.
std::vector<Piece> openLevel(engine::Engine& e);
// Sends every piece driving forward.
void driveAll(std::vector<Piece>& pieces);
// Whatever stopped on the lot drives on again.
void keepDriving(std::vector<Piece>& pieces);

} // namespace bench
