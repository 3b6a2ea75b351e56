#include "swipe/powerups/click_destroy.h"

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "store/stored.h"
#include "swipe/car.h"
#include "swipe/collision_listener.h"
#include "swipe/level.h"
#include "swipe/movable.h"

#include <algorithm>
#include <limits>

namespace Game {

engine::Ref<ClickDestroy> ClickDestroy::instance;

void ClickDestroy::visit(engine::FieldVisitor& v) {
    v.field("hammerSpw", hammerSpw);
    v.field("destroyParticles", destroyParticles);
    v.field("exploder", exploder);
    v.field("_carMask", _carMask);
    v.field("clickedObject", clickedObject);
}

void ClickDestroy::awake() {
    if (!instance) instance = this;
}

void ClickDestroy::start() { store::setInt(store::keys::totalCarsDestroyed, 0); }

bool ClickDestroy::IsPointerOverUI(const engine::Input& input) {
    const std::vector<engine::Touch>& touches = input.rawTouches();
    // Fingers held on the interface are hidden from the game, so all of them are asked, not the game's.
    if (std::any_of(touches.begin(), touches.end(),
                    [&](const engine::Touch& t) { return input.isPointerOverUI(t.fingerId); }))
        return true;
    // The mouse keeps its last place on a touch screen; it only speaks for the pointer without fingers.
    return touches.empty() && input.isScreenPointOverUI(input.mousePosition());
}

std::optional<engine::Vec2> ClickDestroy::pressThisFrame() const {
    const engine::Input& input = engine().input();
    const bool pressed = input.mouseButtonDown(0) ||
                         (input.touchCount() > 0 && input.touch(0).phase == engine::TouchPhase::Began);
    if (!pressed) return std::nullopt;
    return input.touchCount() > 0 ? input.touch(0).position : input.mousePosition();
}

engine::Object* ClickDestroy::pieceAt(engine::Vec2 screenPoint) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    auto hit = engine().system<engine::PhysicsSystem>().raycastFromCamera(
        *camera, screenPoint, std::numeric_limits<float>::infinity(), engine::physics::LayerMask(_carMask));
    if (!hit || !hit->object) return nullptr;
    // Ground, road, scenery and volumes are never smashed: only a piece still parked or driving on the
    // lot. One on the exit road (or smashed already) has its sensor off and will be counted anyway.
    Car* car = hit->object->getComponentInParent<Car>();
    if (!car) return nullptr;
    if (CollisionListener* sensor = car->_collisionListener.get(); sensor && !sensor->isActive) return nullptr;
    return &car->object();
}

void ClickDestroy::update() {
    if (store::getInt(store::keys::HammerCount) < 1 || store::getInt(store::keys::HammerPower) != 1) return;
    if (IsPointerOverUI(engine().input())) return;
    const std::optional<engine::Vec2> point = pressThisFrame();
    if (!point) return;
    engine::Object* piece = pieceAt(*point);
    if (!piece) return; // the hammer stays armed and nothing is spent
    smash(*piece);
}

void ClickDestroy::smash(engine::Object& piece) {
    store::addInt(store::keys::HammerCount, -1);
    store::setInt(store::keys::HammerPower, 0);
    clickedObject = &piece;
    // It is counted now, so it must neither drive on to the finish nor be counted by a second tap.
    if (Car* car = piece.getComponent<Car>()) {
        if (CollisionListener* sensor = car->_collisionListener.get()) sensor->Disable();
        if (Movable* body = car->_movable.get()) body->StopMoving();
    }
    engine::World& world = engine().world();
    if (engine::Object* hammer = hammerSpw.get())
        world.instantiate(*hammer, piece.transform().position(), engine::Quat::identity());
    if (Level* level = Level::instance.get()) level->OnCarFinished(&piece);
    world.destroy(piece, kRemoveDelaySeconds);
}

void ClickDestroy::exploderCall() {
    if (engine::MeshExplosion* e = exploder.get()) e->explode(clickedObject);
}

void ClickDestroy::particleCall() {
    engine::Object* target = clickedObject.get();
    engine::Object* burst = destroyParticles.get();
    if (!target || !burst) return;
    engine().world().instantiate(*burst, target->transform().position(), engine::Quat::identity());
}

} // namespace Game
