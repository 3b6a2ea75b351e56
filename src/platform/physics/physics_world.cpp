/*
 * Keeps colliders in reusable slots and turns their movement between steps into sorted enter and
 * leave events. Setters only record the new state and mark what has to be looked at; step() then
 * fixes each touched slot's start and end pose, bounds the movement, tests candidate pairs and
 * merges the result with the last step's pairs. If nothing that could alter the pairs has
 * happened, step() skips the search and gives no events. Ray casts and shape queries read the
 * current shapes directly, so they see a change before the next step does.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/physics/ray.h"
#include "platform/physics/sweep.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine::physics {

namespace {

// Applied before a shape is stored, so two box rotations that differ only in the quaternion's
// length are kept as the same turn and do not count as movement in preparePoses().
Shape normalizedShape(const Shape& s) {
    Shape r = s;
    if (r.kind == ShapeKind::Box) r.rotation = r.rotation.normalized();
    return r;
}

bool checkShape(const Shape& s, const char* what) {
    if (isValid(s)) return true;
    log::error(std::string("physics: ") + what +
               ": the shape has a size below zero or a number that is not finite");
    return false;
}

bool checkLayer(int layer, const char* what) {
    if (isLayer(layer)) return true;
    log::error(std::string("physics: ") + what + ": layer " + std::to_string(layer) + " is out of 0 to 31");
    return false;
}

// Bounds of everything the shape covers on its way from s0 to s1.
Aabb sweptAabb(const Shape& s0, const ShapeFrame& f0, const Shape& s1, const ShapeFrame& f1) {
    Aabb box = f0.box.merged(f1.box);
    // The two end boxes are not enough for a turn: a cube of side 2 turned a quarter about z has
    // bounds of -1 to 1 at both ends, yet half-way its corners reach about 1.41.
    if (s0.kind == ShapeKind::Box && !(s0.rotation == s1.rotation)) {
        // Mid-turn a box can reach past both end boxes, never past its bounding sphere.
        const float r = std::max(f0.outerRadius, f1.outerRadius);
        const Vec3 reach{r, r, r};
        box = box.merged({s0.centre - reach, s0.centre + reach}).merged({s1.centre - reach, s1.centre + reach});
    }
    return box;
}

} // namespace

// Null for an index never handed out, a removed proxy or an old generation. The pointer goes into
// slots_, so it must not be held across an add(), which may grow the vector.
PhysicsWorld::Slot* PhysicsWorld::find(ProxyId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const PhysicsWorld::Slot* PhysicsWorld::find(ProxyId id) const {
    return const_cast<PhysicsWorld*>(this)->find(id);
}

ProxyId PhysicsWorld::add(const ProxyDesc& desc) {
    if (!checkShape(desc.shape, "cannot add a collider") || !checkLayer(desc.layer, "cannot add a collider"))
        return {};
    std::uint32_t index;
    // A reused slot keeps the generation that remove() raised, so the new id differs from those
    // its earlier proxies had.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.alive = true;
    s.enabled = desc.enabled;
    s.trigger = desc.trigger;
    s.noSweep = true;
    s.layer = desc.layer;
    s.owner = desc.owner;
    s.body = desc.body;
    s.current = s.previous = normalizedShape(desc.shape);
    s.velocity = {};
    // The frames are left from the slot's former proxy. Clearing frameKnown also makes
    // sweepBoxes() drop the cached motion.
    s.frameKnown = s.previousFrameKnown = false;
    touch(index);
    layoutChanged_ = true;
    return idOf(index);
}

bool PhysicsWorld::remove(ProxyId id) {
    Slot* s = find(id);
    if (!s) return false;
    s->alive = false;
    // Raised at once, so the handle is stale before the next step; previousPairs_ still holds the
    // old id for the Leave events. On wrap-around 0 is skipped, because it marks a null id.
    if (++s->generation == 0) s->generation = 1;
    layoutChanged_ = true;
    pendingFree_.push_back(id.index);
    return true;
}

bool PhysicsWorld::contains(ProxyId id) const {
    return find(id) != nullptr;
}

std::optional<ProxyDesc> PhysicsWorld::desc(ProxyId id) const {
    const Slot* s = find(id);
    if (!s) return std::nullopt;
    return ProxyDesc{s->current, s->layer, s->trigger, s->enabled, s->owner, s->body};
}

bool PhysicsWorld::setShape(ProxyId id, const Shape& shape) {
    Slot* s = find(id);
    if (!s || !checkShape(shape, "cannot move a collider")) return false;
    // previous is left alone, so of several calls between two steps only the last counts: from x =
    // 0, a move to 5 and then to 2 is swept from 0 to 2.
    s->current = normalizedShape(shape);
    s->frameKnown = false;
    touch(id.index);
    return true;
}

bool PhysicsWorld::teleport(ProxyId id, const Shape& shape) {
    if (!setShape(id, shape)) return false;
    find(id)->noSweep = true;
    // Without a sweep preparePoses() sees no movement here, so this flag is what makes step() look
    // for pairs at the new place.
    layoutChanged_ = true;
    return true;
}

bool PhysicsWorld::setEnabled(ProxyId id, bool enabled) {
    Slot* s = find(id);
    if (!s) return false;
    // Moves made while disabled must not be swept on return, so the proxy counts as newly placed.
    // Enabling one that is already enabled leaves its pending sweep alone.
    if (enabled && !s->enabled) {
        s->noSweep = true;
        touch(id.index);
    }
    // Compared before the field is overwritten; setting the same value again does not force a new
    // pair search.
    if (enabled != s->enabled) layoutChanged_ = true;
    s->enabled = enabled;
    return true;
}

bool PhysicsWorld::setLayer(ProxyId id, int layer) {
    Slot* s = find(id);
    if (!s || !checkLayer(layer, "cannot change a collider's layer")) return false;
    if (layer != s->layer) layoutChanged_ = true;
    s->layer = layer;
    return true;
}

bool PhysicsWorld::setTrigger(ProxyId id, bool trigger) {
    Slot* s = find(id);
    if (!s) return false;
    if (trigger != s->trigger) layoutChanged_ = true;
    s->trigger = trigger;
    return true;
}

// Worked out by step(), so a setShape() since then does not show here yet.
std::optional<Vec3> PhysicsWorld::velocity(ProxyId id) const {
    const Slot* s = find(id);
    if (!s) return std::nullopt;
    return s->velocity;
}

std::optional<Aabb> PhysicsWorld::aabb(ProxyId id) const {
    const Slot* s = find(id);
    if (!s) return std::nullopt;
    // Computed afresh, since the cached frame may be out of date until the next step.
    return aabbOf(s->current);
}

const std::vector<PhysicsEvent>& PhysicsWorld::step(float dt) {
    events_.clear();
    const bool moving = preparePoses(dt);
    // When all four tests fail, previousPairs_ stays as it is and still describes what touches.
    if (moving || layoutChanged_ || pairsFromMotion_ || !(matrix_ == pairsMatrix_)) {
        sweepBoxes();
        findPairs();
        emitEvents();
        previousPairs_.swap(pairs_);
        layoutChanged_ = false;
        // A small proxy that crosses a wall within one step enters in that step. The next step,
        // with nothing moving, must search once more to send the Leave; after that the search can
        // be skipped.
        pairsFromMotion_ = moving;
        pairsMatrix_ = matrix_;
    }
    // What moved in this step stands still in the next unless moved again: it stays on the list so that
    // its velocity and sweep are brought back to rest.
    std::size_t kept = 0;
    // Compacts the list in place: kept never passes the entry being read. Entries that stay keep
    // their touched flag, so touch() cannot list them twice.
    for (std::uint32_t index : touched_) {
        Slot& s = slots_[index];
        s.previous = s.current;
        s.previousFrame = s.frame;
        s.previousFrameKnown = s.frameKnown;
        s.noSweep = false;
        if (s.alive && s.moving) {
            touched_[kept++] = index;
        } else {
            s.touched = false;
        }
    }
    touched_.resize(kept);
    // Only now may add() reuse these slots: their Leave events are out and the loop above has
    // taken them off touched_.
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    return events_;
}

void PhysicsWorld::touch(std::uint32_t index) {
    Slot& s = slots_[index];
    if (s.touched) return;
    s.touched = true;
    touched_.push_back(index);
}

bool PhysicsWorld::preparePoses(float dt) {
    // A slot off the list has previous == current, no sweep pending and a zero velocity already.
    bool anyMoving = false;
    for (std::uint32_t index : touched_) {
        Slot& s = slots_[index];
        if (!s.alive) continue;
        // A shape that changed kind cannot be swept between its two forms.
        if (s.noSweep || s.previous.kind != s.current.kind) {
            s.previous = s.current;
            s.previousFrame = s.frame;
            s.previousFrameKnown = s.frameKnown;
        }
        // From x = 1 to x = 3 with a dt of 0.5 this gives 4 per second. A dt of zero or less gives
        // zero velocity, but the movement is still swept.
        s.velocity = dt > 0 ? (s.current.centre - s.previous.centre) / dt : Vec3{};
        // Compares whole shapes, so turning or resizing in place counts as moving although the
        // velocity is zero.
        s.moving = !(s.previous == s.current);
        // A disabled proxy gets its velocity too, but it cannot form pairs and so does not call
        // for a search.
        anyMoving = anyMoving || (s.moving && s.enabled);
    }
    return anyMoving;
}

void PhysicsWorld::sweepBoxes() {
    sweptBoxes_.resize(slots_.size());
    // Only this array is cleared. The others may hold values of an earlier step for inactive
    // slots, so their entries mean something only where active_ is 1.
    active_.assign(slots_.size(), 0);
    layerBits_.resize(slots_.size());
    layerMeets_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || !s.enabled) continue;
        active_[i] = 1;
        layerBits_[i] = layerBit(s.layer);
        layerMeets_[i] = matrix_.meets(s.layer);
        if (!s.frameKnown) {
            s.frame = frameOf(s.current);
            s.frameKnown = true;
            s.motionKnown = false;
        }
        if (s.moving) {
            sweptBoxes_[i] = sweptAabb(s.previous, previousFrameOf(s), s.current, s.frame);
            s.motionKnown = false;
            continue;
        }
        // The cached motion is still that of an earlier movement; a proxy now at rest needs it
        // worked out again.
        if (!s.motionStill) s.motionKnown = false;
        sweptBoxes_[i] = s.frame.box;
    }
}

// Usually carried over from the last step's current frame, and computed here only when that was
// not known.
const ShapeFrame& PhysicsWorld::previousFrameOf(Slot& s) {
    if (!s.previousFrameKnown) {
        s.previousFrame = frameOf(s.previous);
        s.previousFrameKnown = true;
    }
    return s.previousFrame;
}

void PhysicsWorld::findPairs() {
    pairs_.clear();
    contacts_.clear();
    // Candidates come sorted by (a, b), so the pairs found are too.
    for (auto [i, j] : broadphase_.overlappingPairs(sweptBoxes_, active_, layerBits_, layerMeets_)) {
        Slot& a = slots_[i];
        Slot& b = slots_[j];
        // Scenery against scenery, which is never sensed. The next test leaves out two colliders
        // of one body.
        if (a.body == kNoBody && b.body == kNoBody) continue;
        if (a.body != kNoBody && a.body == b.body) continue;
        if (!matrix_.collides(a.layer, b.layer)) continue;
        std::optional<Contact> c;
        if (a.moving || b.moving) {
            const Motion& ma = motionOf(a);
            const Motion& mb = motionOf(b);
            const int n = substepCount(ma, mb);
            // Of the pairs that need samples, most never come near: no samples for them. (One sample
            // is the end, which the contact test itself settles as cheaply.)
            if (n > 1 && !mayTouch(ma, mb)) continue;
            // With one sample only the end poses are tested, using the frames that sweepBoxes()
            // has made ready.
            c = n > 1 ? sweptContact(a.previous, a.current, b.previous, b.current, n)
                      : contact(a.current, a.frame, b.current, b.frame);
        } else {
            c = contact(a.current, a.frame, b.current, b.frame);
        }
        if (!c) continue;
        // Pushed together with the contact, so that emitEvents() can use one index for both lists.
        pairs_.push_back({idOf(i), idOf(j), a.trigger || b.trigger});
        contacts_.push_back(*c);
    }
}

const Motion& PhysicsWorld::motionOf(Slot& s) {
    if (!s.motionKnown) {
        s.motion = s.moving ? physics::motionOf(s.previous, previousFrameOf(s).outerRadius, s.current,
                                                s.frame.outerRadius)
                            : physics::motionOf(s.current, s.frame.outerRadius, s.current, s.frame.outerRadius);
        s.motionKnown = true;
        s.motionStill = !s.moving;
    }
    return s.motion;
}

void PhysicsWorld::emitEvents() {
    // Both lists are sorted by (a, b): one merge finds what began and what ended.
    std::size_t p = 0, c = 0;
    // With (1,2) and (1,4) before and (1,2) and (3,5) now, (1,2) gives nothing, (1,4) a Leave and
    // (3,5) an Enter.
    while (p < previousPairs_.size() || c < pairs_.size()) {
        const Pair* old = p < previousPairs_.size() ? &previousPairs_[p] : nullptr;
        const Pair* now = c < pairs_.size() ? &pairs_[c] : nullptr;
        if (old && now && old->key() == now->key()) {
            if (old->trigger != now->trigger) {
                emit(old->trigger ? EventKind::TriggerLeave : EventKind::CollisionLeave, *old, nullptr);
                emit(now->trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, *now, &contacts_[c]);
            }
            ++p;
            ++c;
        } else if (old && (!now || old->key() < now->key())) {
            emit(old->trigger ? EventKind::TriggerLeave : EventKind::CollisionLeave, *old, nullptr);
            ++p;
        } else {
            emit(now->trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, *now, &contacts_[c]);
            ++c;
        }
    }
}

// A null contact means a Leave event, whose point, normal and relative velocity stay at their
// defaults.
void PhysicsWorld::emit(EventKind kind, const Pair& pair, const Contact* contact) {
    // A removed proxy's slot is not reused before the end of this step, so its handles are still there.
    const Slot& a = slots_[pair.a.index];
    const Slot& b = slots_[pair.b.index];
    PhysicsEvent e;
    e.kind = kind;
    e.a = pair.a;
    e.b = pair.b;
    e.ownerA = a.owner;
    e.ownerB = b.owner;
    e.bodyA = a.body;
    e.bodyB = b.body;
    if (contact) {
        e.point = contact->point;
        e.normal = contact->normal;
        e.relativeVelocity = a.velocity - b.velocity;
    }
    events_.push_back(e);
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) const {
    Vec3 dir = direction.normalized();
    // Written as a negated comparison so that a maxDistance that is not a number is refused as
    // well.
    if (dir == Vec3{} || !(maxDistance >= 0)) return std::nullopt;
    std::optional<RayHit> best;
    float reach = maxDistance;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.alive || !s.enabled || !(mask & layerBit(s.layer)) || (s.trigger && !hitTriggers)) continue;
        auto hit = raycastShape(s.current, origin, dir, reach);
        // Strictly nearer only, so that of equal distances the lowest id stays.
        if (!hit || (best && hit->distance >= best->distance)) continue;
        // Each hit shortens the ray for the shapes still to be tested: after a hit at 4, one at 7
        // is out of reach.
        reach = hit->distance;
        best = RayHit{idOf(i), s.owner, s.body, origin + dir * hit->distance, hit->distance, hit->normal};
    }
    return best;
}

} // namespace engine::physics
