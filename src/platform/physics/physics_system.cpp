#include "platform/physics/physics_system.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

Object* RaycastHit::bodyObject() const {
    return body ? &body->object() : object;
}

void PhysicsSystem::registerCollider(Collider& collider) {
    // Only queued: the proxy is made by the next sync, never while a dispatch reads the proxies.
    Entry e;
    e.collider = &collider;
    entries_.push_back(e);
}

void PhysicsSystem::registerBody(Rigidbody& body) {
    bodies_.push_back({Ref<Rigidbody>(&body)});
    bodyHandles_ = {};
}

void PhysicsSystem::fixedStep(Engine& engine) {
    float dt = engine.time().fixedDeltaTime;
    syncTransforms();
    measureBodies(dt);
    const std::vector<physics::PhysicsEvent>& events = world_.step(dt);
    ++stepCount_;
    events_.assign(events.begin(), events.end());
    for (std::size_t i = 0; i < events_.size(); ++i) dispatch(events_[i]);
    // Forget the proxies whose leaves were just dispatched; those removed since the step wait for the next.
    std::erase_if(departed_, [&](const Departed& d) { return d.removedAt < stepCount_; });
}

bool PhysicsSystem::HandlesSeen::stillValid(const World* now) const {
    // Nothing is destroyed, added or moved to another parent without the version growing.
    return now && now == world && now->hierarchyVersion() == version;
}

void PhysicsSystem::HandlesSeen::seen(const World* now) {
    world = now;
    version = now ? now->hierarchyVersion() : 0;
}

void PhysicsSystem::syncTransforms() {
    // Without a world no collider resolves, so every entry goes whatever the version.
    World* world = currentWorld();
    const std::uint64_t version = world ? world->hierarchyVersion() : 0;
    const bool handlesValid = entryHandles_.stillValid(world);
    for (std::size_t i = 0; i < entries_.size(); ++i) sync(entries_[i], version, handlesValid);
    std::erase_if(entries_, [](const Entry& e) { return e.gone; });
    if (world && world->hierarchyVersion() == version)
        entryHandles_.seen(world);
    else
        entryHandles_ = {};
}

void PhysicsSystem::sync(Entry& e, std::uint64_t hierarchyVersion, bool handlesValid) {
    // While nothing was destroyed, added or moved to another parent since the last sync, the collider
    // and body found then are still the ones their handles name.
    Collider* c = handlesValid && e.resolved ? e.colliderSeen : e.collider.get();
    if (!c) {
        removeProxy(e);
        e.gone = true;
        return;
    }
    const bool seen = handlesValid && e.resolved;
    Rigidbody* body = seen ? e.bodySeen : bodyOf(e, *c, hierarchyVersion);
    const std::uint64_t bodyKey = seen ? e.bodyKeySeen : body ? body->slot().key() : physics::kNoBody;
    e.colliderSeen = c;
    e.bodySeen = body;
    e.bodyKeySeen = bodyKey;
    e.resolved = true;
    // Events name the body a proxy was made with, so a new body needs a new proxy.
    if (!e.proxy.isNull() && bodyKey != e.bodyKey) removeProxy(e);

    bool placed = false;
    physics::Shape shape;
    int layer = 0;
    if (c->isActiveAndEnabled()) {
        shape = shapeOf(e, *c);
        layer = c->object().layer();
        placed = checkPlacement(e, *c, e.shapeValid, layer);
    }
    if (!placed) {
        if (!e.proxy.isNull() && e.enabled) {
            world_.setEnabled(e.proxy, false);
            e.enabled = false;
        }
        return;
    }
    if (e.proxy.isNull()) {
        addProxy(e, *c, body, shape, layer);
        return;
    }
    if (!e.shapeSent) {
        world_.setShape(e.proxy, shape);
        e.shapeSent = true;
    }
    if (layer != e.layer) {
        world_.setLayer(e.proxy, layer);
        e.layer = layer;
    }
    if (c->isTrigger != e.trigger) {
        world_.setTrigger(e.proxy, c->isTrigger);
        e.trigger = c->isTrigger;
    }
    if (!e.enabled) {
        // After setShape: enabling places it where it is now, without a sweep from where it was hidden.
        world_.setEnabled(e.proxy, true);
        e.enabled = true;
    }
}

Rigidbody* PhysicsSystem::bodyOf(Entry& e, const Collider& c, std::uint64_t version) {
    if (!e.bodyKnown || e.hierarchyVersion != version) {
        e.body = c.attachedRigidbody();
        e.hierarchyVersion = version;
        e.bodyKnown = true;
    }
    return e.body.get();
}

const physics::Shape& PhysicsSystem::shapeOf(Entry& e, const Collider& c) {
    const Transform& t = c.transform();
    const physics::Shape local = c.localShape();
    // While no transform at all changed since the version was compared, it still holds.
    const std::uint64_t changes = Transform::changeCount();
    const bool placed = e.shapeKnown && (e.transformCheckedAt == changes || e.transformVersion == t.worldVersion());
    if (!placed || !(local == e.local)) {
        e.shape = c.worldShape();
        e.shapeValid = physics::isValid(e.shape);
        e.local = local;
        e.transformVersion = t.worldVersion(); // read after worldShape(), which brings it up to date
        e.shapeKnown = true;
        e.shapeSent = false;
    }
    e.transformCheckedAt = changes;
    return e.shape;
}

bool PhysicsSystem::checkPlacement(Entry& e, const Collider& c, bool shapeValid, int layer) {
    bool layerOk = physics::isLayer(layer);
    if (layerOk && shapeValid) {
        e.reported = false;
        return true;
    }
    // Once until it is fixed, not at every step.
    if (!e.reported) {
        e.reported = true;
        std::string where = std::string("physics: the ") + c.typeName() + " of \"" + c.object().path() + "\"";
        log::error(layerOk ? where + " has a size below zero or a number that is not finite; it takes no part "
                                     "until that is fixed"
                           : where + " is on layer " + std::to_string(layer) +
                                 ", outside 0 to 31; it takes no part until that is fixed");
    }
    return false;
}

void PhysicsSystem::addProxy(Entry& e, Collider& c, Rigidbody* body, const physics::Shape& shape, int layer) {
    physics::ProxyDesc d;
    d.shape = shape;
    d.layer = layer;
    d.trigger = c.isTrigger;
    d.owner = c.slot().key();
    d.body = body ? body->slot().key() : physics::kNoBody;
    physics::ProxyId id = world_.add(d);
    if (id.isNull()) return; // the world has logged why
    if (proxies_.size() <= id.index) proxies_.resize(id.index + 1);
    proxies_[id.index] = Proxy{id, Ref<Collider>(&c), c.object().ref(), Ref<Rigidbody>(body),
                               body ? body->object().ref() : ObjectRef{}};
    e.proxy = id;
    e.shapeSent = true;
    e.bodyKey = d.body;
    e.layer = layer;
    e.trigger = c.isTrigger;
    e.enabled = true;
}

void PhysicsSystem::removeProxy(Entry& e) {
    if (e.proxy.isNull()) return;
    world_.remove(e.proxy);
    // Its slot may be reused before its leaves are dispatched; keep what it stood for.
    departed_.push_back({proxies_[e.proxy.index], stepCount_});
    proxies_[e.proxy.index] = {};
    e.proxy = {};
    e.enabled = false;
}

const PhysicsSystem::Proxy* PhysicsSystem::findProxy(physics::ProxyId id) const {
    if (id.index < proxies_.size() && proxies_[id.index].id == id) return &proxies_[id.index];
    for (const Departed& d : departed_)
        if (d.proxy.id == id) return &d.proxy;
    return nullptr;
}

namespace {

bool positiveZero(float v) {
    return v == 0 && !std::signbit(v);
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void PhysicsSystem::measureBodies(float dt) {
    World* world = currentWorld();
    if (!bodyHandles_.stillValid(world)) {
        std::erase_if(bodies_, [](const MeasuredBody& b) { return !b.body.alive(); });
        for (MeasuredBody& b : bodies_) b.seen = b.body.get();
        bodyHandles_.seen(world);
        bodiesAtRest_ = false;
    }
    // Every body stood still at the last measure and no transform changed since: all stand still.
    if (bodiesAtRest_ && bodiesMeasuredAt_ == Transform::changeCount()) return;
    bodiesAtRest_ = true;
    bodiesMeasuredAt_ = Transform::changeCount();
    for (MeasuredBody& m : bodies_) {
        Rigidbody& b = *m.seen;
        const std::uint32_t version = b.transform().worldVersion();
        // Standing where it was measured, with a velocity of zero already: measuring again gives
        // that zero again, (p - p) / dt.
        if (b.measured_ && m.versionKnown && version == m.version && positiveZero(b.velocity_.x) &&
            positiveZero(b.velocity_.y) && positiveZero(b.velocity_.z) && finite(b.lastPosition_))
            continue;
        bodiesAtRest_ = false;
        Vec3 p = b.transform().position();
        b.velocity_ = b.measured_ && dt > 0 ? (p - b.lastPosition_) / dt : Vec3{};
        b.lastPosition_ = p;
        b.measured_ = true;
        m.version = version;
        m.versionKnown = true;
    }
}

void PhysicsSystem::dispatch(const physics::PhysicsEvent& event) {
    const Proxy* pa = findProxy(event.a);
    const Proxy* pb = findProxy(event.b);
    if (!pa || !pb) return;
    // Copies: a handler's query can sync, which adds and removes proxies.
    Proxy a = *pa, b = *pb;
    switch (event.kind) {
    case physics::EventKind::TriggerEnter:
        callTrigger(a, b, true);
        callTrigger(b, a, true);
        break;
    case physics::EventKind::TriggerLeave:
        callTrigger(a, b, false);
        callTrigger(b, a, false);
        break;
    case physics::EventKind::CollisionEnter:
        callCollision(a, b, event, 1.0f);
        callCollision(b, a, event, -1.0f);
        break;
    case physics::EventKind::CollisionLeave: // components have no hook for it
        break;
    }
}

World* PhysicsSystem::currentWorld() {
    Engine* engine = Engine::currentOrNull();
    return engine && engine->hasWorld() ? &engine->world() : nullptr;
}

void PhysicsSystem::OtherSide::update() {
    World* now = currentWorld();
    if (seen_.stillValid(now)) return;
    collider = proxy_.collider.get();
    object = proxy_.object.get();
    body = proxy_.body.get();
    seen_.seen(now);
}

template <class Call>
void PhysicsSystem::forEachReceiver(const Proxy& receiver, unsigned hooks, Call&& call) {
    const ObjectRef targets[2] = {receiver.object,
                                  receiver.bodyObject == receiver.object ? ObjectRef{} : receiver.bodyObject};
    for (const ObjectRef& target : targets) {
        Object* o = target.get();
        if (!o) continue;
        // Ids, not pointers: a handler may add components, or destroy the rest. Indexed, as a nested
        // run may move the list. One without the hooks would do nothing with the call.
        const std::size_t base = receivers_.size();
        const auto& components = o->components();
        for (std::size_t k = 0; k < components.size(); ++k) {
            const Component& c = *components[k];
            if (c.hasHook(hooks) && !c.destroyed()) receivers_.push_back({c.slot(), static_cast<std::uint32_t>(k)});
        }
        const std::size_t end = receivers_.size();
        HandlesSeen listed;
        listed.seen(currentWorld());
        for (std::size_t i = base; i < end; ++i) {
            const Receiver r = receivers_[i];
            Object* now = o;
            Component* c;
            if (listed.stillValid(currentWorld())) {
                // Nothing joined, left or was destroyed since the list was taken: the object and its
                // components are as they were.
                c = o->components()[r.index].get();
            } else {
                now = target.get();
                if (!now) break;
                c = now->world().componentAt(r.id);
                if (!c) continue;
            }
            if (!c->destroyed()) call(*now, *c);
        }
        receivers_.resize(base);
    }
}

void PhysicsSystem::callTrigger(const Proxy& receiver, const Proxy& other, bool enter) {
    OtherSide side(other);
    if (enter) {
        // An exit hook alone hears of a missed enter too: it must miss that leave.
        forEachReceiver(receiver, kTriggerEnterHook | kTriggerExitHook, [&](Object& o, Component& c) {
            side.update();
            Collider* otherCollider = side.collider;
            if (!otherCollider || !o.activeInHierarchy()) {
                missedEnters_.push_back({receiver.id, other.id, c.slot()});
                return;
            }
            c.onTriggerEnter(TriggerContact{otherCollider, &otherCollider->object(), side.body});
        });
        return;
    }
    auto missed = [&](const Missed& m) { return m.receiver == receiver.id && m.other == other.id; };
    forEachReceiver(receiver, kTriggerExitHook, [&](Object&, Component& c) {
        if (std::any_of(missedEnters_.begin(), missedEnters_.end(),
                        [&](const Missed& m) { return missed(m) && m.component == c.slot(); }))
            return;
        side.update();
        c.onTriggerExit(TriggerContact{side.collider, side.object, side.body});
    });
    // A pair leaves once, so this is the last that is heard of it.
    std::erase_if(missedEnters_, missed);
}

void PhysicsSystem::callCollision(const Proxy& receiver, const Proxy& other, const physics::PhysicsEvent& event,
                                  float side) {
    OtherSide otherSide(other);
    // The world gives the normal from a to b and a's velocity minus b's; each side sees itself as a.
    forEachReceiver(receiver, kCollisionEnterHook, [&](Object& o, Component& c) {
        otherSide.update();
        Collider* otherCollider = otherSide.collider;
        if (!otherCollider || !o.activeInHierarchy()) return;
        c.onCollisionEnter(Collision{otherCollider, &otherCollider->object(), otherSide.body,
                                     event.relativeVelocity * side, event.point, event.normal * side});
    });
}

int PhysicsSystem::layerIndex(std::string_view name) {
    return world_.layers().add(name).value_or(-1);
}

int PhysicsSystem::findLayer(std::string_view name) const {
    return world_.layers().find(name).value_or(-1);
}

std::string_view PhysicsSystem::layerName(int layer) const {
    return world_.layers().name(layer);
}

physics::LayerMask PhysicsSystem::layerMask(std::initializer_list<std::string_view> names) const {
    return world_.layers().mask(names);
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Ray& ray, float maxDistance, physics::LayerMask mask,
                                                 bool hitTriggers) {
    return raycast(ray.origin, ray.direction, maxDistance, mask, hitTriggers);
}

std::optional<RaycastHit> PhysicsSystem::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 physics::LayerMask mask, bool hitTriggers) {
    syncTransforms();
    auto hit = world_.raycast(origin, direction, maxDistance, mask, hitTriggers);
    if (!hit) return std::nullopt;
    const Proxy* p = findProxy(hit->proxy);
    Collider* c = p ? p->collider.get() : nullptr;
    if (!c) return std::nullopt; // after the sync every proxy's collider lives; this keeps it so
    return RaycastHit{c, &c->object(), p->body.get(), hit->point, hit->distance, hit->normal};
}

std::optional<RaycastHit> PhysicsSystem::raycastFromCamera(const Camera& camera, Vec2 screenPoint,
                                                           float maxDistance, physics::LayerMask mask,
                                                           bool hitTriggers) {
    return raycast(camera.screenPointToRay(screenPoint), maxDistance, mask, hitTriggers);
}

} // namespace engine
