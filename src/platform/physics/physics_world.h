// The physics world: collider proxies, the step that finds touching pairs and reports their changes as
// events, and ray casts. It knows nothing of scene objects: the binding gives each proxy an opaque owner
// handle (and a body handle when the collider moves with a body) and dispatches the events itself.
//
// Pairs. A step finds every pair of enabled proxies that touch at some moment of the step (see Motion)
// and whose layers meet in the layer matrix, leaving out pairs where neither proxy has a body (scenery
// never meets scenery) and pairs of two colliders of one body. A pair with a trigger in it is a trigger
// pair; two solid proxies make a collision pair. No forces are applied: bodies here are kinematic.
//
// Events. The step's pairs, sorted by ids, are compared with the previous step's (as Box2D does with
// its sensor overlaps): a new pair gives an Enter event, a vanished one a Leave event, so every Enter is
// followed by exactly one Leave. Events come sorted by (a, b) with a < b; a pair whose kind changed (a
// trigger flag turned) gives its Leave before its new Enter. The binding dispatches them after step()
// returns; whatever its handlers change shows in the next step.
// Removing or disabling a proxy ends its pairs: each gets a Leave event with the next step's events
// (events carry the owner and body handles, so they stay useful after a removal). A proxy added,
// enabled or placed inside another gives Enter events with the next step.
//
// Motion. setShape() moves a proxy: the next step sweeps it from its shape at the last step to the new
// one (sweep.h), so a fast body cannot pass a thin wall unseen, and its velocity is that movement over
// dt. teleport(), add() and enabling place a proxy without a sweep and with zero velocity. A pair that
// touches only in the middle of a step enters in that step and leaves in the next.
#pragma once

#include "platform/physics/layers.h"
#include "platform/physics/narrowphase.h"
#include "platform/physics/spatial_hash.h"
#include "platform/physics/sweep.h"

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace engine::physics {

// A small handle: a stale one (its proxy removed) names nothing, even once its slot is reused.
struct ProxyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a proxy
    constexpr bool isNull() const { return generation == 0; }
    constexpr auto operator<=>(const ProxyId&) const = default;
};

constexpr std::uint64_t kNoBody = 0;

struct ProxyDesc {
    Shape shape;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    std::uint64_t owner = 0;
    std::uint64_t body = kNoBody;
};

enum class EventKind : std::uint8_t { TriggerEnter, TriggerLeave, CollisionEnter, CollisionLeave };

struct PhysicsEvent {
    EventKind kind = EventKind::TriggerEnter;
    ProxyId a, b; // a < b
    std::uint64_t ownerA = 0, ownerB = 0;
    std::uint64_t bodyA = kNoBody, bodyB = kNoBody;
    // Enter events only (zero in Leave events):
    Vec3 point;            // where they first touched in the step
    Vec3 normal;           // unit, from a towards b
    Vec3 relativeVelocity; // velocity of a minus velocity of b
};

struct RayHit {
    ProxyId proxy;
    std::uint64_t owner = 0;
    std::uint64_t body = kNoBody;
    Vec3 point;
    float distance = 0;
    Vec3 normal; // unit, towards the ray's origin side
};

class PhysicsWorld {
  public:
    // A null id, and an error naming the fault, for a shape that is not valid or a layer out of 0..31.
    ProxyId add(const ProxyDesc& desc);
    // False for a stale id, as are all the setters below; they log only bad values.
    bool remove(ProxyId id);
    bool contains(ProxyId id) const;
    std::optional<ProxyDesc> desc(ProxyId id) const;
    bool setShape(ProxyId id, const Shape& shape);
    bool teleport(ProxyId id, const Shape& shape);
    bool setEnabled(ProxyId id, bool enabled);
    bool setLayer(ProxyId id, int layer);
    bool setTrigger(ProxyId id, bool trigger);
    // Movement of the centre over the last step, per second.
    std::optional<Vec3> velocity(ProxyId id) const;
    // World-space bounds of the current shape.
    std::optional<Aabb> aabb(ProxyId id) const;
    std::size_t size() const { return slots_.size() - freeSlots_.size() - pendingFree_.size(); }

    LayerRegistry& layers() { return layers_; }
    const LayerRegistry& layers() const { return layers_; }
    LayerMatrix& layerMatrix() { return matrix_; }
    const LayerMatrix& layerMatrix() const { return matrix_; }

    // The events of this step, valid until the next one.
    const std::vector<PhysicsEvent>& step(float dt);
    const std::vector<PhysicsEvent>& events() const { return events_; }

    // The nearest enabled proxy on a layer of `mask` along the ray (triggers too unless `hitTriggers` is
    // false), within maxDistance; a proxy the ray starts inside is not hit. Of equal distances the lower
    // id wins. A zero direction hits nothing. It tests every proxy: made for taps, not for thousands of
    // rays a frame.
    std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  LayerMask mask = kAllLayers, bool hitTriggers = true) const;

  private:
    struct Slot {
        std::uint32_t generation = 1;
        bool alive = false;
        bool enabled = true;
        bool trigger = false;
        bool noSweep = true; // placed since the last step: no sweep, no velocity
        bool moving = false; // during the step being computed
        bool touched = false; // on touched_
        int layer = 0;
        std::uint64_t owner = 0;
        std::uint64_t body = kNoBody;
        Shape previous; // at the last step
        Shape current;
        Vec3 velocity;
        // Of current and of previous, while known: what one step works out for its current shape
        // serves as the previous one's in the next.
        ShapeFrame frame, previousFrame;
        bool frameKnown = false;
        bool previousFrameKnown = false;
        // Over the step being computed, worked out for the first pair that needs it; a still one's is
        // kept while its frame is.
        Motion motion;
        bool motionKnown = false;
        bool motionStill = false; // motion is that of standing at current
    };
    struct Pair {
        ProxyId a, b;
        bool trigger = false;
        std::pair<ProxyId, ProxyId> key() const { return {a, b}; }
    };

    Slot* find(ProxyId id);
    const Slot* find(ProxyId id) const;
    ProxyId idOf(std::uint32_t index) const { return {index, slots_[index].generation}; }
    // Puts the slot on the list of those the next step looks at.
    void touch(std::uint32_t index);
    // True when a proxy moves in this step.
    bool preparePoses(float dt);
    void sweepBoxes();
    void findPairs();
    const Motion& motionOf(Slot& s);
    static const ShapeFrame& previousFrameOf(Slot& s);
    void emitEvents();
    void emit(EventKind kind, const Pair& pair, const Contact* contact);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    // Removed since the last step: kept until its Leave events have read the owner and body.
    std::vector<std::uint32_t> pendingFree_;
    LayerRegistry layers_;
    LayerMatrix matrix_;
    SpatialHash broadphase_;
    std::vector<PhysicsEvent> events_;
    // Slots added, moved, placed or enabled since the last step, and those that moved in it: the others
    // stand where they stood, so the step leaves them alone until their pairs are looked for.
    std::vector<std::uint32_t> touched_;
    // Nothing moved and nothing was added, removed, enabled, disabled or changed since the last step's
    // pairs were found, nor the layer matrix: the pairs are the same, so the step has no events.
    // Pairs found while something moved may hold ones that touched only mid-step: found again.
    bool layoutChanged_ = true;
    bool pairsFromMotion_ = false;
    LayerMatrix pairsMatrix_;
    // Step scratch, kept for its capacity.
    std::vector<Aabb> sweptBoxes_;
    std::vector<std::uint8_t> active_;
    // Of the active slots, each one's layer bit and the layers it meets: the broadphase skips pairs
    // on layers that never meet.
    std::vector<std::uint32_t> layerBits_;
    std::vector<std::uint32_t> layerMeets_;
    std::vector<Pair> pairs_, previousPairs_;
    std::vector<Contact> contacts_; // parallel to pairs_
};

} // namespace engine::physics
