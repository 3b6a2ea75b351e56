#include "swipe/car.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/path/path_cart.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_system.h"
#include "store/stored.h"
#include "swipe/car_collision_handler.h"
#include "swipe/car_effects.h"
#include "swipe/collision_listener.h"
#include "swipe/finish_path_trigger.h"
#include "swipe/movable.h"

#include <algorithm>

namespace Game {

namespace {

// The largest value of dot(x, d) over the box.
float support(engine::Vec3 boxMin, engine::Vec3 boxMax, engine::Vec3 d) {
    float s = 0;
    for (int i = 0; i < 3; ++i) s += d[i] * (d[i] >= 0 ? boxMax[i] : boxMin[i]);
    return s;
}

} // namespace

void Car::visit(engine::FieldVisitor& v) {
    v.field("_collisionListener", _collisionListener);
    v.field("_carCollisionHandler", _carCollisionHandler);
    v.field("_carVFXController", _carVFXController);
    v.field("_carSfxController", _carSfxController);
    v.field("_cart", _cart);
    v.field("_movable", _movable);
    v.field("PlanesBodies", PlanesBodies);
    v.field("closestPoint", closestPoint);
    v.field("_roadLayer", _roadLayer);
    v.field("_hitVolume", _hitVolume);
}

void Car::start() {
    LoadSelectedPack();
    // A drive ends in one or two contacts a step: room for them now rather than at the first hit.
    _driveContacts.reserve(4);
    _spareContacts.reserve(4);
    if (CollisionListener* l = _collisionListener.get())
        l->Collided.subscribe(*this, [this](CollisionEvent e) { OnCollided(e); });
    if (Movable* m = _movable.get()) {
        m->MovedForward.subscribe(*this, [this] { OnMovedForward(); });
        m->MovedBackward.subscribe(*this, [this] { OnMovedBackward(); });
        m->StopMoving();
    }
    if (engine::PathCart* cart = _cart.get()) cart->setEnabled(false);
}

void Car::onDestroy() {
    if (CollisionListener* l = _collisionListener.get()) l->Collided.unsubscribeAll(*this);
    if (Movable* m = _movable.get()) {
        m->MovedForward.unsubscribeAll(*this);
        m->MovedBackward.unsubscribeAll(*this);
    }
}

void Car::LoadSelectedPack() {
    const int pack = store::getInt(store::keys::SELECTEDPLANESPACK);
    // An unknown pack leaves the bodies as the template has them.
    if (pack < 0 || pack > 4 || pack >= int(PlanesBodies.size())) return;
    for (engine::ObjectRef& body : PlanesBodies)
        if (engine::Object* o = body.get()) o->setActive(false);
    if (engine::Object* chosen = PlanesBodies[size_t(pack)].get()) chosen->setActive(true);
}

void Car::OnMovedForward() { Move(transform().forward()); }

void Car::OnMovedBackward() { Move(-transform().forward()); }

void Car::Move(engine::Vec3 d) {
    if (CarSFXController* sfx = _carSfxController.get()) sfx->StartEngineSFX();
    if (CarVFXController* vfx = _carVFXController.get()) vfx->PlayMoveVfx();
    engine::Transform& t = transform();
    auto& tweens = engine().system<engine::TweenSystem>();
    tweens.kill(t, true);
    const engine::Vec3 l = t.inverseTransformDirection(d);
    tweens.punchRotation(t, {-kNodDegrees * l.z, kNodDegrees * l.y, kNodDegrees * l.x}, kNodSeconds, kNodVibrato, 1.0f)
        .setId(t);
    if (Movable* m = _movable.get()) {
        m->SetDirection({d.x, 0, d.z});
        m->StartMoving();
    }
}

void Car::OnCollided(const CollisionEvent& e) {
    Movable* body = _movable.get();
    const bool driving = body && body->drivingThisStep();
    if (body) body->StopMoving();
    // A physics step reports its contacts in no order of distance: one that carried a driving piece
    // through a blocker and onto the road reports both. They are taken nearest first after the step.
    if (driving && engine().time().inFixedStep) {
        _driveContacts.push_back(e);
        return;
    }
    handleContact(e, driving);
}

void Car::resolveDriveContacts() {
    if (_driveContacts.empty()) return;
    std::vector<CollisionEvent> contacts = std::move(_spareContacts);
    contacts.swap(_driveContacts);
    const engine::Vec3 m = _movable ? _movable->_moveDirection.normalized() : engine::Vec3{};
    auto near = [&m](const CollisionEvent& c) { return -support(c.OtherMin, c.OtherMax, -m); };
    // A stable insertion sort: a handful of contacts, and no scratch buffer as std::stable_sort takes.
    for (size_t i = 1; i < contacts.size(); ++i)
        for (size_t j = i; j > 0 && near(contacts[j]) < near(contacts[j - 1]); --j) std::swap(contacts[j], contacts[j - 1]);
    bool stopped = false;
    for (const CollisionEvent& c : contacts) {
        CollisionListener* l = _collisionListener.get();
        if (l && !l->isActive) break; // on the road now
        // Once stopped, what lies wholly beyond the piece's front was never reached.
        if (stopped && near(c) >= frontAlongDrive() - 1e-4f) continue;
        handleContact(c, true);
        stopped = true;
    }
    contacts.clear();
    _spareContacts = std::move(contacts);
}

void Car::handleContact(const CollisionEvent& e, bool driving) {
    engine::Object* other = e.OtherObject.get();
    if (other)
        if (FinishPathTrigger* road = other->getComponent<FinishPathTrigger>()) {
            takeExitRoad(*road, e);
            return;
        }
    // The step may have carried a driving piece into (or past) what it hit. Back where it first touched,
    // the contact is measured again there, so a head-on hit backs off and leaves the two apart, and the
    // next drive into the same blocker is seen again.
    CollisionEvent hit = e;
    if (driving && settleAgainst(e)) {
        const engine::Transform& t = transform();
        hit = CollisionEvent::measure(t.position(), t.forward(), e.OtherMin, e.OtherMax, e.OtherObject);
    }
    // The side test first: it is a compare, the piece test a search of the other's components.
    if (other && CarCollisionHandler::CheckIsHitFromSides(hit.DotProduct) && other->getComponent<Car>()) {
        if (Movable* body = _movable.get()) body->waitingForTrack();
        engine::log::info("Car Collision Handler");
        if (CarSFXController* sfx = _carSfxController.get()) sfx->PlayOtherCarCollisionReaction();
    }
    if (CarSFXController* sfx = _carSfxController.get()) {
        sfx->StopEngineSFX();
        sfx->PlayCollisionSFX();
    }
    if (CarCollisionHandler* handler = _carCollisionHandler.get()) handler->HandleCollision(hit);
    if (CarVFXController* vfx = _carVFXController.get()) {
        vfx->StopMoveVfx();
        vfx->PlayCollisionVFX(hit);
    }
}

float Car::frontAlongDrive() const {
    const engine::Collider* own = object().getComponent<engine::Collider>();
    if (!own || !_movable) return 0;
    const engine::physics::Aabb box = own->bounds();
    return support(box.min, box.max, _movable->_moveDirection.normalized());
}

bool Car::settleAgainst(const CollisionEvent& e) {
    Movable* body = _movable.get();
    const engine::Collider* own = object().getComponent<engine::Collider>();
    if (!body || !own) return false;
    const engine::Vec3 m = body->_moveDirection.normalized();
    engine::Transform& t = transform();
    const engine::Vec3 now = t.position();
    const engine::Vec3 from = body->sweepStart();
    const float travel = engine::dot(now - from, m);
    if (travel <= 0) return false;
    // Only what lay ahead of the drive was driven into; a hit from behind is the other's business.
    if (engine::dot((e.OtherMin + e.OtherMax) * 0.5f - from, m) <= 0) return false;
    const float otherNear = -support(e.OtherMin, e.OtherMax, -m);
    // Never further back than where this step's sweep began.
    const float shift = std::min(frontAlongDrive() - otherNear, travel);
    if (shift <= 0) return false;
    t.setPosition(now - m * shift);
    return true;
}

void Car::takeExitRoad(FinishPathTrigger& road, const CollisionEvent& e) {
    if (CollisionListener* l = _collisionListener.get()) l->Disable();
    if (_roadLayer >= 0) object().setLayer(_roadLayer);
    if (engine::Object* hit = _hitVolume.get()) hit->setActive(false);
    engine::Path* path = road.Path();
    engine::PathCart* cart = _cart.get();
    if (!path || !cart) return;
    cart->path = path;
    const float native = path->findClosestPosition(e.Point, 0, kClosestSamplesPerSegment);
    closestPoint = path->fromNativeUnits(native, cart->positionUnits);
    const engine::Vec3 position = path->evaluatePosition(closestPoint, cart->positionUnits);
    const engine::Quat rotation = path->evaluateOrientation(closestPoint, cart->positionUnits);
    auto& tweens = engine().system<engine::TweenSystem>();
    engine::Transform& t = transform();
    tweens.move(t, position, kGlideSeconds).setSnapping(false);
    engine::Ref<engine::PathCart> cartRef = cart;
    tweens.rotate(t, rotation, kGlideSeconds).onComplete([this, cartRef] {
        engine::PathCart* c = cartRef.get();
        if (!c) return;
        c->position = closestPoint;
        c->setEnabled(true);
        const float speed = c->speed;
        c->speed = speed / 3.0f; // the ramp's first value, before the cart's first ride
        engine().system<engine::TweenSystem>()
            .value(speed / 3.0f, speed, kCartRampSeconds, [cartRef](float v) {
                if (engine::PathCart* ride = cartRef.get()) ride->speed = v;
            })
            .setTarget(object().ref());
    });
}

void CarModeTwo::onTriggerEnter(const engine::TriggerContact& contact) {
    if (!contact.object || !contact.object->compareTag("RoadEndTrigger")) return;
    transform().setEulerAngles({0, 180, 0});
    Move(transform().forward());
}

} // namespace Game
