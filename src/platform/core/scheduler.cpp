/*
 * Runs delayed calls and coroutine routines on behalf of the components that own them. Calls sit
 * in invokes_, with owners_ matching it index for index; routines sit in routines_. Cancelling and
 * stopping set a flag first, because the request may come from a call or routine that is itself
 * running: flagged calls are erased by eraseInvokes, and stopped routines by sweep once running_
 * is back to 0. In run the due calls fire before the ready routines resume, and earliestDue_ lets
 * a frame with nothing due skip the search.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

// Lets the kept names be looked up by a string_view without making a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

} // namespace

Scheduler::~Scheduler() { clear(); }

// Compacts invokes_ and owners_ together, keeping their order; drop gets each call with its index
// before the move. The checked prefix is recounted on the way: with 3 of 5 calls checked and
// indexes 1 and 4 dropped, 0, 2 and 3 remain and checkedInvokes_ becomes 2.
template <class Drop>
void Scheduler::eraseInvokes(Drop&& drop) {
    if (runningCalls_) { // marked now, erased once the due calls have run
        for (size_t i = 0; i < invokes_.size(); ++i)
            if (drop(*invokes_[i], i)) invokes_[i]->cancelled = cancelledAny_ = true;
        return;
    }
    size_t kept = 0, checked = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (drop(*invokes_[i], i)) {
            invokes_[i].reset();
        } else {
            if (i < checkedInvokes_) ++checked;
            owners_[kept] = owners_[i];
            // Until something is dropped this moves a pointer onto itself, which unique_ptr
            // allows.
            invokes_[kept++] = std::move(invokes_[i]);
        }
    }
    invokes_.resize(kept);
    owners_.resize(kept);
    checkedInvokes_ = checked;
    cancelledAny_ = false; // every drop takes the cancelled ones
}

// The order and routine counters are not reset, so a handle from before a clear never matches a
// later routine.
void Scheduler::clear() {
    invokes_.clear();
    owners_.clear();
    checkedInvokes_ = 0;
    earliestDue_ = std::numeric_limits<double>::infinity();
    cancelledAny_ = false;
    for (auto& e : routines_)
        if (e->handle && !e->running) e->handle.destroy();
    routines_.clear();
}

// Fills the block lists that Invoke and Entry allocate from and widens the vectors. Calling it
// again for each scene only tops up what is short.
void Scheduler::prepare() {
    recycled::reserve(sizeof(Invoke), kReadyInvokes);
    invokes_.reserve(kReadyInvokes);
    owners_.reserve(kReadyInvokes);
    due_.reserve(kReadyInvokes / 4);
    recycled::reserve(sizeof(Entry), kReadyRoutines);
    routines_.reserve(kReadyRoutines);
}

const std::string* Scheduler::nameOf(std::string_view name) {
    // Per thread, as the recycled blocks are; a node set keeps every name where it was put.
    thread_local std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return &*it;
}

// The due value is an absolute game time, compared with time.time in run. Both vectors must grow
// together here, as cancels find a call through its index in owners_.
void Scheduler::invoke(SlotId owner, std::string_view name, double due, std::function<void()> call) {
    invokes_.push_back(std::make_unique<Invoke>(Invoke{owner, nameOf(name), due, nextOrder_++, std::move(call)}));
    owners_.push_back(owner);
    earliestDue_ = std::min(earliestDue_, due);
}

// Marks every call of this owner with that name; they stay in invokes_, and in invokeCount, until
// the next erase.
void Scheduler::cancelInvoke(SlotId owner, std::string_view name) {
    for (size_t k = 0; k < owners_.size(); ++k)
        if (owners_[k] == owner && *invokes_[k]->name == name) invokes_[k]->cancelled = cancelledAny_ = true;
}

void Scheduler::cancelInvokes(SlotId owner) {
    for (size_t k = 0; k < owners_.size(); ++k)
        if (owners_[k] == owner) invokes_[k]->cancelled = cancelledAny_ = true;
}

// A call that is being run is already marked, so it reads as not pending from inside itself unless
// it was scheduled again.
bool Scheduler::isInvoking(SlotId owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& i) { return !i->cancelled && i->owner == owner && *i->name == name; });
}

// An empty routine gives an empty handle. The entry is stored before the first resume so that the
// routine can be found while it runs, and the reference e stays good if it starts others, since
// the vector holds pointers. The id is copied out beforehand because sweep may free the entry of a
// routine that ended at once.
RoutineHandle Scheduler::start(SlotId owner, SlotId ownerObject, Routine routine, const Time& time) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextRoutine_;
    entry->owner = owner;
    entry->object = ownerObject;
    entry->handle = h;
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    resume(e, time);
    if (running_ == 0) sweep();
    return handle;
}

// A routine that stops itself still runs on to its next wait; its frame is destroyed only after
// control has returned.
void Scheduler::stop(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
    if (running_ == 0) sweep();
}

void Scheduler::stopAll(SlotId owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->stopped = true;
    if (running_ == 0) sweep();
}

void Scheduler::stopAllOfObject(SlotId object) {
    for (auto& e : routines_)
        if (e->object == object) e->stopped = true;
    if (running_ == 0) sweep();
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped && e->handle; });
}

size_t Scheduler::routineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->stopped; }));
}

void Scheduler::arm(Entry& e, const Time& time) {
    RoutineWait w = std::move(e.handle.promise().wait);
    // Cleared so that a suspension which records no wait is seen as None and resumes at the next
    // run, not on a stale wait.
    e.handle.promise().wait = {};
    e.kind = w.kind;
    e.condition = std::move(w.condition);
    e.frame = time.frameCount;
    // Counted from the current clock, not from the previous due time: wait(8) reached at 10.0 is
    // due at 18.0, and any lateness of the frame is not made up.
    if (e.kind == RoutineWait::Kind::GameSeconds) e.due = time.time + w.seconds;
    if (e.kind == RoutineWait::Kind::RealSeconds) e.due = time.unscaledTime + w.seconds;
}

// Runs a routine to its next wait or its end, unless its owner is gone. The running flag guards
// this frame from sweep, and the running_ count does so for nested starts.
void Scheduler::resume(Entry& e, const Time& time) {
    if (resolveComponent(e.owner) == nullptr) {
        e.stopped = true;
        return;
    }
    e.running = true;
    ++running_;
    e.handle.resume();
    --running_;
    e.running = false;
    // The final suspend keeps the finished frame alive, so it is only marked here and sweep
    // destroys it.
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    arm(e, time);
}

void Scheduler::run(const Time& time) {
    // Delayed calls that are due, earliest first; calls scheduled while running wait for the next frame.
    // The calls stay in invokes_ (and in place) until the erase below, whatever the calls add meanwhile.
    if (time.time + 1e-9 >= earliestDue_) {
        const uint64_t horizon = nextOrder_;
        // Borrows the storage of due_ and hands it back at the end, so its capacity is reused.
        std::vector<Invoke*> due = std::move(due_);
        due.clear();
        double later = std::numeric_limits<double>::infinity(); // the earliest of those not due now
        for (auto& i : invokes_) {
            if (i->cancelled) continue;
            if (i->order < horizon && i->due <= time.time + 1e-9)
                due.push_back(i.get());
            else
                later = std::min(later, i->due);
        }
        // Calls with equal due times run in the order they were scheduled.
        std::sort(due.begin(), due.end(), [](const Invoke* a, const Invoke* b) {
            return a->due != b->due ? a->due < b->due : a->order < b->order;
        });
        earliestDue_ = std::numeric_limits<double>::infinity(); // lowered by calls made meanwhile
        runningCalls_ = true;
        for (Invoke* call : due) {
            // A call cancelled by an earlier call of this frame is skipped.
            if (call->cancelled || resolveComponent(call->owner) == nullptr) continue;
            // Marked before it runs, so the call can schedule its own name again without the new
            // one being mistaken for it.
            call->cancelled = cancelledAny_ = true;
            if (call->call) call->call();
        }
        runningCalls_ = false;
        for (const Invoke* call : due)
            if (!call->cancelled) later = std::min(later, call->due); // its owner is gone: dropped later
        // Takes in calls scheduled meanwhile: with 7.0 left over and a new one due at 6.0, the
        // next search starts at 6.0.
        earliestDue_ = std::min(earliestDue_, later);
        due.clear();
        due_ = std::move(due);
    }
    if (cancelledAny_) eraseInvokes([](const Invoke& i, size_t) { return i.cancelled; });

    // Routines: a snapshot, since a resumed routine may start others.
    ++running_;
    // Routines started during the loop land past n and have already run to their first wait.
    // Raising running_ holds back sweep, so the indexes stay put.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *routines_[i];
        if (e.stopped || !e.handle) continue;
        bool ready = false;
        switch (e.kind) {
        case RoutineWait::Kind::None: ready = true; break;
        // The small tolerance lets a clock that rounding left at 0.9999999999 meet a due time of
        // 1.0.
        case RoutineWait::Kind::GameSeconds: ready = time.time + 1e-9 >= e.due; break;
        case RoutineWait::Kind::RealSeconds: ready = time.unscaledTime + 1e-9 >= e.due; break;
        // Armed in frame 12, it is ready from frame 13, even if it was started earlier in the
        // frame than this run.
        case RoutineWait::Kind::NextFrame: ready = time.frameCount > e.frame; break;
        case RoutineWait::Kind::Condition: ready = !e.condition || e.condition(); break;
        }
        if (ready) resume(e, time);
    }
    --running_;
    sweep();
}

void Scheduler::dropDead() {
    // Owners found alive stay alive until a component slot is freed (or another world is asked): only
    // the calls made since are looked up.
    const ComponentResolution now = componentResolution();
    if (!(now == checkedResolution_)) {
        checkedInvokes_ = 0;
        checkedResolution_ = now;
    }
    const size_t checked = checkedInvokes_;
    // The search stops at the first dead owner and the full pass happens only if there is
    // something to drop. While calls run, the pass is always made, but it only marks.
    bool drop = cancelledAny_ || runningCalls_;
    for (size_t at = checked; at < owners_.size() && !drop; ++at)
        drop = resolveComponent(owners_[at]) == nullptr;
    if (drop)
        eraseInvokes([checked](const Invoke& i, size_t at) {
            return i.cancelled || (at >= checked && resolveComponent(i.owner) == nullptr);
        });
    // What is left all has live owners, so the next pass looks up only calls added later: 3 new
    // ones after 200 checked cost 3 lookups.
    if (!runningCalls_) checkedInvokes_ = invokes_.size();
    for (auto& e : routines_)
        if (resolveComponent(e->owner) == nullptr) e->stopped = true;
    if (running_ == 0) sweep();
}

// Unlike dropDead it erases no calls, only marks them, and it also ends routines whose object is
// gone though the owner still resolves.
void Scheduler::cancelDeadOwners() {
    for (auto& i : invokes_)
        if (!i->cancelled && resolveComponent(i->owner) == nullptr) i->cancelled = cancelledAny_ = true;
    for (auto& e : routines_)
        if (!e->stopped && (resolveComponent(e->owner) == nullptr || resolveObject(e->object) == nullptr))
            e->stopped = true;
    if (running_ == 0) sweep();
}

// Destroys the frames of stopped routines, and with them their locals. Callers check that running_
// is 0 first, since erasing would shift the entries run is stepping through.
void Scheduler::sweep() {
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped || e->running) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
}

} // namespace engine
