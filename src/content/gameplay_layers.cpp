/*
 * Looks up the layer indices by name and then fills the collision matrix one layer at a time. The
 * returned indices are what the scene builders assign to objects and use for picking masks.
 */
#include "content/gameplay_layers.h"

#include "platform/physics/physics_system.h"

#include <initializer_list>

namespace content {

GameplayLayers setUpGameplayLayers(engine::Engine& engine) {
    auto& physics = engine.system<engine::PhysicsSystem>();
    GameplayLayers l;
    l.piece = physics.layerIndex("Piece");
    l.carHit = physics.layerIndex("CarHit");
    l.riding = physics.layerIndex("Riding");
    l.pedestrian = physics.layerIndex("Pedestrian");
    l.road = physics.layerIndex("Road");
    l.finish = physics.layerIndex("Finish");
    l.obstacle = physics.layerIndex("Obstacle");
    l.zone = physics.layerIndex("Zone");
    engine::physics::LayerMatrix& m = physics.layerMatrix();
    // Clears the layer's whole row before setting the listed pairs. Keep each pair in both lists,
    // as piece names road and road names piece, or the two rows would disagree about whether they
    // meet.
    auto meetsOnly = [&](int layer, std::initializer_list<int> others) {
        for (int other = 0; other < engine::physics::kLayerCount; ++other) m.set(layer, other, false);
        for (int other : others) m.set(layer, other, true);
    };
    meetsOnly(l.piece, {l.piece, l.obstacle, l.road, l.pedestrian, l.zone});
    meetsOnly(l.carHit, {l.pedestrian});
    meetsOnly(l.riding, {l.finish, l.zone});
    meetsOnly(l.road, {l.piece});
    meetsOnly(l.obstacle, {l.piece});
    meetsOnly(l.finish, {l.riding});
    meetsOnly(l.pedestrian, {l.piece, l.carHit});
    meetsOnly(l.zone, {l.piece, l.riding});
    return l;
}

} // namespace content
