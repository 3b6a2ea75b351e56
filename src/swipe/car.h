// One swipe-mode piece: drives on a swipe, stops and bounces on a contact, and on touching the exit road
// glides onto its path and rides a path cart to the finish. Shows the body of the selected plane pack.
#pragma once

#include "platform/core/component.h"
#include "swipe/collision_event.h"

#include <vector>

namespace engine {
class PathCart;
}

namespace Game {

class CarCollisionHandler;
class CarSFXController;
class CarVFXController;
class CollisionListener;
class FinishPathTrigger;
class Movable;

class Car : public engine::Component {
    HX_COMPONENT(Car)
public:
    static constexpr float kNodDegrees = 3.0f;
    static constexpr float kNodSeconds = 0.4f;
    static constexpr int kNodVibrato = 8;
    static constexpr float kGlideSeconds = 0.2f;
    static constexpr float kCartRampSeconds = 0.2f;
    static constexpr int kClosestSamplesPerSegment = 10;

    engine::Ref<CollisionListener> _collisionListener;
    engine::Ref<CarCollisionHandler> _carCollisionHandler;
    engine::Ref<CarVFXController> _carVFXController;
    engine::Ref<CarSFXController> _carSfxController;
    engine::Ref<engine::PathCart> _cart;
    engine::Ref<Movable> _movable;
    std::vector<engine::ObjectRef> PlanesBodies; // 0 the standard body, 1 to 4 the plane packs
    float closestPoint = 0;
    // On the road a piece no longer blocks or touches anything but the finish: its volume moves to
    // this layer (none when negative) and its pedestrian hit volume is hidden.
    int _roadLayer = -1;
    engine::ObjectRef _hitVolume;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void fixedUpdate() override { resolveDriveContacts(); }
    void update() override { resolveDriveContacts(); }
    void onDestroy() override;

    void LoadSelectedPack();
    void OnCollided(const CollisionEvent& e);

protected:
    void Move(engine::Vec3 direction);
    void takeExitRoad(FinishPathTrigger& road, const CollisionEvent& e);

private:
    void OnMovedForward();
    void OnMovedBackward();
    void handleContact(const CollisionEvent& e, bool driving);
    void resolveDriveContacts();
    bool settleAgainst(const CollisionEvent& e);
    float frontAlongDrive() const;

    // Contacts of the physics step a drive ended in, reacted to nearest first once the step is over.
    std::vector<CollisionEvent> _driveContacts;
    // The other buffer of the pair the contacts swap between, so that a step allocates nothing once warm.
    std::vector<CollisionEvent> _spareContacts;
};

// A piece that also turns about and drives off when it enters a road-end volume.
class CarModeTwo : public Car {
    HX_COMPONENT(CarModeTwo)
public:
    void onTriggerEnter(const engine::TriggerContact& contact) override;
};

} // namespace Game
