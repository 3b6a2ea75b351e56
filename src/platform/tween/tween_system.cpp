/*
 * Keeps tweens in reusable slots and advances them in two kinds of pass, one in the fixed step for
 * physics tweens and one in the frame update for the rest. Each factory goes through adopt, which
 * gives the node a slot and a serial that resolve later checks against a handle. Killing and
 * finishing merely mark a node; the sweep after the outermost pass frees it, so a callback can
 * kill tweens without freeing a node still in use further up the stack. A tween placed in a
 * timeline drops out of order_ at the next sweep and is then advanced and freed through that
 * timeline.
 */
#include "platform/tween/tween_system.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/timeline_node.h"
#include "platform/tween/tween_kinds.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

// Frame times summed in floating point fall a hair short of a tween's end; this closes the gap.
constexpr double kTimeSlack = 1e-6;

// The outermost timeline, or the node itself when it is in none. Passes step top-level nodes
// alone, so the root is where `seen` and `elapsed` mean anything.
const TweenNode& rootOf(const TweenNode& node) {
    const TweenNode* n = &node;
    while (n->parent) n = n->parent;
    return *n;
}

} // namespace

// Defined here because destroying the slots' unique_ptr needs TweenNode to be a complete type.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<TweenSystem>() : nullptr;
}

// Serial 0 marks an empty handle or a freed slot. A reused slot carries a new serial, so an old
// handle to it gives null. A node that is killed but not yet swept still resolves, so callers
// check its flags as well.
TweenNode* TweenSystem::resolve(TweenHandle h) const {
    if (!h.serial_ || h.slot_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot_];
    return s.serial == h.serial_ ? s.node.get() : nullptr;
}

// Takes ownership of the node and gives it the most recently freed slot, or a new one. A negative
// duration becomes 0.
TweenHandle TweenSystem::adopt(std::unique_ptr<TweenNode> node, Transform* target, float duration) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    node->slot = index;
    node->serial = nextProcessSerial();
    node->duration = std::max(duration, 0.0f);
    if (target) node->target = ObjectRef(&target->object());
    Slot& s = slots_[index];
    s.timeline = node->isTimeline();
    // Needs the node's slot and target set, as it reads the one and notes the other in the slot.
    countIdentities(*node, 1);
    s.serial = node->serial;
    s.node = std::move(node);
    order_.push_back(index);
    return TweenHandle(index, s.serial);
}

TweenHandle TweenSystem::move(Transform& transform, const Vec3& to, float duration) {
    return adopt(std::make_unique<MoveNode>(false, to), &transform, duration);
}

TweenHandle TweenSystem::moveLocal(Transform& transform, const Vec3& to, float duration) {
    return adopt(std::make_unique<MoveNode>(true, to), &transform, duration);
}

// A quaternion keeps no count of turns: from rest, three quarters of a turn runs as a quarter turn
// the other way, since rotations take the shorter arc.
TweenHandle TweenSystem::rotate(Transform& transform, const Vec3& eulerTo, float duration) {
    return rotate(transform, Quat::euler(eulerTo), duration);
}

TweenHandle TweenSystem::rotate(Transform& transform, const Quat& to, float duration) {
    return adopt(std::make_unique<RotateNode>(false, to), &transform, duration);
}

TweenHandle TweenSystem::rotateLocal(Transform& transform, const Vec3& eulerTo, float duration) {
    return rotateLocal(transform, Quat::euler(eulerTo), duration);
}

TweenHandle TweenSystem::rotateLocal(Transform& transform, const Quat& to, float duration) {
    return adopt(std::make_unique<RotateNode>(true, to), &transform, duration);
}

TweenHandle TweenSystem::punchRotation(Transform& transform, const Vec3& strength, float duration, int vibrato,
                                       float elasticity) {
    // The number of swings is fixed here from the duration: 0.5 s at vibrato 10 gives round(2 * 10
    // * 0.5) = 10 peaks, and a product that rounds to 0 still gives one.
    PunchShape shape = makePunchShape(duration, vibrato, elasticity);
    return adopt(std::make_unique<PunchRotationNode>(strength, shape), &transform, duration);
}

TweenHandle TweenSystem::moveBody(Transform& transform, const Vec3& to, float duration) {
    return move(transform, to, duration).setUpdateInPhysics(true);
}

TweenHandle TweenSystem::rotateBody(Transform& transform, const Vec3& eulerTo, float duration) {
    return rotate(transform, eulerTo, duration).setUpdateInPhysics(true);
}

TweenHandle TweenSystem::rotateBody(Transform& transform, const Quat& to, float duration) {
    return rotate(transform, to, duration).setUpdateInPhysics(true);
}

// Has no target at first, so no object's destruction ends it unless one is set on the handle.
TweenHandle TweenSystem::value(float from, float to, float duration, std::function<void(float)> onValue) {
    return adopt(std::make_unique<ValueNode>(from, to, std::move(onValue)), nullptr, duration);
}

// Starts with duration 0: left empty and without a delay, it completes on its first update.
TimelineHandle TweenSystem::timeline() {
    TweenHandle h = adopt(std::make_unique<TimelineNode>(), nullptr, 0.0f);
    return TimelineHandle(h.slot_, h.serial_);
}

// `seen` is set by the first update even while the delay is still running, so a tween waiting out
// its delay counts as started.
bool TweenSystem::startedOrNested(const TweenNode& node) const { return node.parent || node.seen; }

TimelineNode* TweenSystem::buildableTimeline(TimelineHandle timeline, const char* what) const {
    TweenNode* tl = resolve(timeline);
    if (!tl || tl->killed || tl->finished || !tl->isTimeline()) return nullptr;
    // The root is asked because a nested timeline is never stepped by a pass and its own `seen`
    // stays false.
    if (rootOf(*tl).seen) {
        log::warning(std::string("tween: ") + what + " on a timeline that has started is ignored");
        return nullptr;
    }
    return static_cast<TimelineNode*>(tl);
}

bool TweenSystem::place(TimelineHandle timeline, TweenHandle item, Placement how, float at) {
    TimelineNode* tl = buildableTimeline(timeline, "adding a tween");
    TweenNode* n = resolve(item);
    if (!tl || !n || n->killed || n->finished) return false;
    bool cycle = false;
    // Walks from the timeline up through its parents: adding a timeline to itself or to one nested
    // in it would make the parent links a loop, and rootOf would never return.
    for (const TweenNode* p = tl; p; p = p->parent) cycle = cycle || p == n;
    if (cycle || startedOrNested(*n)) {
        log::warning("tween: only a fresh tween that is in no timeline can be added to one");
        return false;
    }
    switch (how) {
    case Placement::Append:
        tl->append(*n);
        break;
    case Placement::Join:
        tl->join(*n);
        break;
    case Placement::Insert:
        tl->insert(at, *n);
        break;
    }
    return true;
}

// Marks the node without freeing it. Returns false when it was already over or belongs to a
// timeline, so a tween is not counted twice.
bool TweenSystem::killNode(TweenNode& node, bool complete) {
    if (node.parent) {
        log::warning("tween: a tween inside a timeline ends with its timeline and cannot be killed alone");
        return false;
    }
    if (node.killed || node.finished) return false;
    // Completing writes to the targets and runs callbacks: not once an object of it is gone.
    if (complete && node.bindingsAlive()) node.goToEnd();
    // Set after goToEnd, which does nothing on a killed node and would skip the end value and the
    // callback.
    node.killed = true;
    return true;
}

bool TweenSystem::kill(TweenHandle tween, bool complete) {
    TweenNode* n = resolve(tween);
    return n && killNode(*n, complete);
}

// Collects the matching top-level tweens, then kills them one by one. Handles are kept instead of
// pointers so that each is looked up again after the callbacks before it; one that a callback has
// already ended is passed over and not counted. `candidate` is a cheap test on the slot index,
// made before the node is touched.
template <class Match, class Candidate>
int TweenSystem::killMatching(Match&& match, bool complete, Candidate&& candidate) {
    // Chosen first: completion callbacks may make or kill tweens while we go (a kill from one of them
    // finds no kept memory and takes its own).
    std::vector<TweenHandle> chosen = std::move(chosen_);
    chosen.clear();
    for (uint32_t index : order_) {
        if (!candidate(index)) continue;
        const TweenNode* n = slots_[index].node.get();
        if (n && !n->parent && !n->killed && !n->finished && match(*n)) chosen.push_back(TweenHandle(index, n->serial));
    }
    int killed = 0;
    for (TweenHandle h : chosen)
        if (TweenNode* n = resolve(h); n && killNode(*n, complete)) ++killed;
    chosen.clear();
    // Hands the buffer back so its capacity serves the next kill.
    chosen_ = std::move(chosen);
    return killed;
}

int TweenSystem::kill(const ObjectRef& targetOrId, bool complete) {
    // A zero count proves that no tween names the object. A count above zero may come from another
    // object in the same bucket, so the exact match still decides.
    if (!targetOrId.id().serial || objectsNamed_[bucketOf(targetOrId)] == 0) return 0;
    // The slots' notes pass over the tweens of other objects without visiting them.
    const SlotId id = targetOrId.id();
    return killMatching([&](const TweenNode& n) { return n.matches(targetOrId); }, complete,
                        [this, id](uint32_t index) { return mayName(index, id); });
}

int TweenSystem::kill(const Transform& target, bool complete) { return kill(ObjectRef(&target.object()), complete); }

int TweenSystem::kill(std::string_view id, bool complete) {
    if (namesNamed_[bucketOf(id)] == 0) return 0;
    return killMatching([&](const TweenNode& n) { return n.matches(id); }, complete);
}

int TweenSystem::killAll(bool complete) {
    return killMatching([](const TweenNode&) { return true; }, complete);
}

// An item is active only while every timeline around it is, so the walk goes up to the root. It
// leaves `n` null either way, hence the second lookup to tell a live handle from a stale one.
bool TweenSystem::isActive(TweenHandle tween) const {
    const TweenNode* n = resolve(tween);
    for (; n; n = n->parent)
        if (n->killed || n->finished) return false;
    return resolve(tween) != nullptr;
}

// Counts top-level tweens, so a timeline with ten items counts as one.
template <class Match>
size_t TweenSystem::countActive(Match&& match) const {
    return size_t(std::count_if(order_.begin(), order_.end(), [&](uint32_t index) {
        const TweenNode* n = slots_[index].node.get();
        return n && !n->parent && !n->killed && !n->finished && match(*n);
    }));
}

bool TweenSystem::isTweening(const ObjectRef& targetOrId) const {
    if (!targetOrId.id().serial || objectsNamed_[bucketOf(targetOrId)] == 0) return false;
    return countActive([&](const TweenNode& n) { return n.matches(targetOrId); }) > 0;
}

bool TweenSystem::isTweening(const Transform& target) const { return isTweening(ObjectRef(&target.object())); }

bool TweenSystem::isTweening(std::string_view id) const {
    if (namesNamed_[bucketOf(id)] == 0) return false;
    return countActive([&](const TweenNode& n) { return n.matches(id); }) > 0;
}

size_t TweenSystem::activeCount() const {
    return countActive([](const TweenNode&) { return true; });
}

void TweenSystem::fixedStep(Engine& engine) { runPass(true, engine.time().fixedDeltaTime); }

void TweenSystem::frameUpdate(Engine& engine) { runPass(false, engine.time().frameDelta); }

// Indices are used instead of iterators because callbacks may add tweens and make order_ and
// slots_ reallocate. The nodes themselves are on the heap and do not move.
void TweenSystem::runPass(bool physics, double dt) {
    ++running_;
    // Tweens made during the pass are appended and wait for the next one.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenNode* n = slots_[order_[i]].node.get();
        if (!n || n->parent || n->killed || n->finished || n->inPhysics != physics) continue;
        if (!n->bindingsAlive()) {
            n->killed = true; // quietly: its objects are gone
            continue;
        }
        step(*n, dt);
    }
    --running_;
    // Sweeping inside a nested pass would shift order_ and free nodes under the outer loop.
    if (running_ == 0) sweep();
}

// With delay 0.5 and duration 1, the tween begins once elapsed reaches 0.5 and ends at 1.5; time
// beyond the end is dropped. A tween with neither delay nor duration completes on its first
// update.
void TweenSystem::step(TweenNode& n, double dt) {
    if (!n.seen) {
        n.seen = true;
        dt = 0; // the first update only begins the tween
    }
    n.elapsed += dt;
    if (n.elapsed + kTimeSlack < n.delay) return;
    // The slack can let a tween begin a hair before its delay is up; goTo raises the slightly
    // negative time to 0.
    if (n.elapsed + kTimeSlack >= double(n.delay) + n.duration) n.goToEnd();
    else n.goTo(float(n.elapsed - n.delay));
}

// Frees a node and, for a timeline, its items first, since the list of them dies with it. order_
// is left to the caller.
void TweenSystem::release(TweenNode& node) {
    if (node.isTimeline())
        for (TweenNode* item : static_cast<TimelineNode&>(node).items()) release(*item);
    // Must come before the reset, as it reads the identities from the node.
    countIdentities(node, -1);
    uint32_t index = node.slot;
    slots_[index].node.reset(); // `node` is gone from here on
    slots_[index].serial = 0;
    freeSlots_.push_back(index);
}

// May say yes wrongly but must not say no wrongly. A timeline always passes, because its slot does
// not note the objects its items name.
bool TweenSystem::mayName(uint32_t index, SlotId object) const {
    const Slot& s = slots_[index];
    return s.timeline || s.target == object || s.idObject == object;
}

size_t TweenSystem::bucketOf(const ObjectRef& object) { return object.id().index % kIdentityBuckets; }

size_t TweenSystem::bucketOf(std::string_view name) { return std::hash<std::string_view>{}(name) % kIdentityBuckets; }

// Adds or removes a node's identities in the bucket counts. To change a target or id, call it with
// -1 before and +1 after: a count that falls to zero too early makes kill and isTweening miss the
// tween. The slot's notes are refreshed on +1 alone.
void TweenSystem::countIdentities(const TweenNode& node, int delta) {
    auto add = [delta](uint32_t& count) { count = uint32_t(int64_t(count) + delta); };
    if (node.target.id().serial) add(objectsNamed_[bucketOf(node.target)]);
    if (node.idObject.id().serial) add(objectsNamed_[bucketOf(node.idObject)]);
    if (node.hasName) add(namesNamed_[bucketOf(node.idName)]);
    if (delta > 0) {
        slots_[node.slot].target = node.target.id();
        slots_[node.slot].idObject = node.idObject.id();
    }
}

void TweenSystem::sweep() {
    size_t kept = 0;
    for (uint32_t index : order_) {
        TweenNode* n = slots_[index].node.get();
        if (!n) continue;
        if (n->parent) continue; // its timeline owns it now
        if (n->killed || n->finished) release(*n);
        else order_[kept++] = index;
    }
    order_.resize(kept);
}

} // namespace engine
