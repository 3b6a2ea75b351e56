// The physics system: owns the physics world, mirrors the colliders of the scene into it each fixed
// step, steps it and calls the components' trigger and collision hooks; also layers and ray casts.
//
// A step, after the components' fixedUpdate and after the tweens that run in the physics step:
// 1. Sync, in the order the colliders woke: a destroyed collider's proxy is removed; one that is
//    hidden or disabled is disabled (both end its pairs with a leave); a new one is placed without a
//    sweep; every other one gets its current world shape, so the step sweeps it from its last place.
//    A collider whose attached body changed is put in again as a new proxy.
// 2. Step, then call the hooks for the step's events in the world's order (sorted by proxy ids). For
//    each side of a pair, the components of the collider's object get the call, then those of its
//    body's object when that is another object; each learns the collider of the other side.
// Hooks may destroy, hide, move or create anything: each call first checks that the receiving
// component and, for an enter, the other collider still live; what handlers change shows in the
// next step. Enter calls reach active objects only, components whether enabled or not (so one can
// enable itself on contact). Leave calls also reach hidden objects, so every enter has its leave; when
// the other collider was destroyed, the leave's contact has it as null. A component that missed an
// enter (an earlier handler destroyed the other side, or hid the component's object) misses its leave.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Rigidbody* body = nullptr; // its attached body, if any
    Vec3 point;
    float distance = 0;
    Vec3 normal; // unit, facing the ray's origin side
    // The object of the body the collider belongs to, or the collider's own object without a body:
    // the thing that a tap on a part of it means.
    Object* bodyObject() const;
};

class PhysicsSystem : public System {
public:
    // After the tweens (order 0), which may move bodies in the physics step.
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }
    void fixedStep(Engine& engine) override;

    // Called by the components when they wake.
    void registerCollider(Collider& collider);
    void registerBody(Rigidbody& body);

    // Brings the world up to date with the colliders now (step 1 above). Queries call it, so they
    // see colliders created or moved since the last step.
    void syncTransforms();

    // Layers: "Default" is 0. layerIndex gives the index of the name, registering it on first use;
    // -1 (logged) for an empty name or when all 32 are taken. findLayer never registers: -1 when unknown.
    int layerIndex(std::string_view name);
    int findLayer(std::string_view name) const;
    std::string_view layerName(int layer) const;
    // The mask of the named layers; an unknown name is logged as a warning and adds nothing.
    physics::LayerMask layerMask(std::initializer_list<std::string_view> names) const;
    // Which layers meet (all of them until told otherwise).
    physics::LayerMatrix& layerMatrix() { return world_.layerMatrix(); }
    const physics::LayerMatrix& layerMatrix() const { return world_.layerMatrix(); }

    // The nearest enabled collider on a layer of `mask` along the ray (triggers too unless
    // `hitTriggers` is false) within maxDistance. A collider the ray starts inside is not hit; of
    // equal distances the one with the lower proxy id wins, so the answer never wavers.
    std::optional<RaycastHit> raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      physics::LayerMask mask = physics::kAllLayers, bool hitTriggers = true);
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      physics::LayerMask mask = physics::kAllLayers, bool hitTriggers = true);
    // Through a screen point in pixels (origin bottom left), from the camera's near plane.
    std::optional<RaycastHit> raycastFromCamera(const Camera& camera, Vec2 screenPoint,
                                                float maxDistance = std::numeric_limits<float>::infinity(),
                                                physics::LayerMask mask = physics::kAllLayers,
                                                bool hitTriggers = true);

    const physics::PhysicsWorld& world() const { return world_; }

private:
    // What a proxy stands for, fixed for its life (a change of body makes a new proxy).
    struct Proxy {
        physics::ProxyId id;
        Ref<Collider> collider;
        ObjectRef object;
        Ref<Rigidbody> body;
        ObjectRef bodyObject;
    };
    struct Entry {
        Ref<Collider> collider;
        physics::ProxyId proxy;
        std::uint64_t bodyKey = physics::kNoBody;
        int layer = 0;
        bool trigger = false;
        bool enabled = false;
        bool reported = false; // its bad shape or layer was logged
        bool gone = false;
        // What the world shape was made from, so an unmoved, unchanged collider keeps it.
        bool shapeKnown = false;
        bool shapeSent = false; // the proxy has `shape`
        std::uint32_t transformVersion = 0;
        std::uint64_t transformCheckedAt = 0; // Transform::changeCount() when it was last compared
        physics::Shape local;
        physics::Shape shape;
        bool shapeValid = false;
        // The body found at this hierarchy version.
        std::uint64_t hierarchyVersion = 0;
        Ref<Rigidbody> body;
        bool bodyKnown = false;
        // What the handles named at the last sync (see HandlesSeen).
        bool resolved = false;
        Collider* colliderSeen = nullptr;
        Rigidbody* bodySeen = nullptr;
        std::uint64_t bodyKeySeen = physics::kNoBody;
    };
    // Whether handles resolved at some point still name the same things: while the world's hierarchy
    // version stays, nothing was destroyed, so a pointer found then is still good.
    struct HandlesSeen {
        const World* world = nullptr;
        std::uint64_t version = 0;
        bool stillValid(const World* now) const;
        void seen(const World* now);
    };
    // The other side of a contact being told, its handles resolved again only once a handler may
    // have destroyed something.
    class OtherSide {
    public:
        explicit OtherSide(const Proxy& proxy) : proxy_(proxy) {}
        void update();
        Collider* collider = nullptr;
        Object* object = nullptr;
        Rigidbody* body = nullptr;

    private:
        const Proxy& proxy_;
        HandlesSeen seen_;
    };
    struct MeasuredBody {
        Ref<Rigidbody> body;
        Rigidbody* seen = nullptr; // while bodyHandles_ holds
        // The transform's world version at the last measure: while it stays, the body has not moved.
        std::uint32_t version = 0;
        bool versionKnown = false;
    };
    // A removed proxy, kept until the step that reports its leaves has been dispatched.
    struct Departed {
        Proxy proxy;
        long removedAt = 0; // the step count when it was removed
    };

    // The world that handles resolve in now; null without one.
    static World* currentWorld();
    void sync(Entry& e, std::uint64_t hierarchyVersion, bool handlesValid);
    Rigidbody* bodyOf(Entry& e, const Collider& c, std::uint64_t hierarchyVersion);
    const physics::Shape& shapeOf(Entry& e, const Collider& c);
    bool checkPlacement(Entry& e, const Collider& c, bool shapeValid, int layer);
    void addProxy(Entry& e, Collider& c, Rigidbody* body, const physics::Shape& shape, int layer);
    void removeProxy(Entry& e);
    const Proxy* findProxy(physics::ProxyId id) const;
    void measureBodies(float dt);
    void dispatch(const physics::PhysicsEvent& event);
    void callTrigger(const Proxy& receiver, const Proxy& other, bool enter);
    void callCollision(const Proxy& receiver, const Proxy& other, const physics::PhysicsEvent& event, float side);
    // Calls the receiver's components that have any of the hooks.
    template <class Call>
    void forEachReceiver(const Proxy& receiver, unsigned hooks, Call&& call);

    physics::PhysicsWorld world_;
    std::vector<Entry> entries_;
    std::vector<MeasuredBody> bodies_;
    HandlesSeen entryHandles_, bodyHandles_;
    // No body moved at the last measure, which came at this count of transform changes.
    bool bodiesAtRest_ = false;
    std::uint64_t bodiesMeasuredAt_ = 0;
    std::vector<Proxy> proxies_; // by proxy index
    std::vector<Departed> departed_;
    std::vector<physics::PhysicsEvent> events_;
    // Components that missed an enter (its other side was destroyed, or they were hidden, by an earlier
    // handler) and so must miss its leave: (receiving proxy, other proxy, component).
    struct Missed {
        physics::ProxyId receiver, other;
        SlotId component;
    };
    std::vector<Missed> missedEnters_;
    // The components being told of a contact (those with the hook), one object's run after another (a
    // handler may cause another contact to be told): kept, so telling asks the heap for nothing once warm.
    struct Receiver {
        SlotId id;
        std::uint32_t index; // in its object's list of components when the run began
    };
    std::vector<Receiver> receivers_;
    long stepCount_ = 0;
};

} // namespace engine
