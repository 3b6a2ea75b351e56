// Delayed calls by operation name and timed routines, both owned by a component and run once per
// frame after the frame updates. Neither runs once its owner is destroyed.
#pragma once

#include "platform/core/recycled.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void invoke(SlotId owner, std::string_view name, double due, std::function<void()> call);
    void cancelInvoke(SlotId owner, std::string_view name);
    void cancelInvokes(SlotId owner);
    bool isInvoking(SlotId owner, std::string_view name) const;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(SlotId owner, SlotId ownerObject, Routine routine, const Time& time);
    void stop(RoutineHandle handle);
    void stopAll(SlotId owner);
    // Routines stop when their object is hidden.
    void stopAllOfObject(SlotId object);
    bool isRunning(RoutineHandle handle) const;
    size_t routineCount() const;
    size_t invokeCount() const { return invokes_.size(); }

    // Runs the delayed calls that are due, then resumes the routines whose wait is over.
    void run(const Time& time);
    // Drops everything whose owner is gone.
    void dropDead();
    // Cancels the delayed calls and stops the routines of components (and objects) that were just
    // destroyed, in one pass: what a destroyed tree had pending ends at once.
    void cancelDeadOwners();
    void clear();
    // Makes room ahead for as many delayed calls and routines as a busy scene keeps pending (the busiest
    // swipe level with every piece bumping keeps some 600 calls), so that its frames ask the heap for none.
    void prepare();
    static constexpr unsigned kReadyInvokes = 1024, kReadyRoutines = 256;

private:
    struct Invoke {
        HX_RECYCLED_ALLOCATION
        SlotId owner;
        const std::string* name; // kept by nameOf for as long as the thread lives
        double due;
        uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Entry {
        HX_RECYCLED_ALLOCATION
        uint64_t id;
        SlotId owner;
        SlotId object;
        Routine::Handle handle;
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        double due = 0;
        long frame = 0;
        std::function<bool()> condition;
        bool running = false;
        bool stopped = false;
    };
    template <class Drop>
    void eraseInvokes(Drop&& drop);
    void resume(Entry& e, const Time& time);
    void arm(Entry& e, const Time& time);
    void sweep();

    // The names of delayed calls are a few words written in the code: each is kept once, so a call
    // copies no string. Together with recycled calls and a reused list of due ones, a delayed call asks
    // the heap for nothing once the game has warmed up.
    static const std::string* nameOf(std::string_view name);

    std::vector<std::unique_ptr<Invoke>> invokes_;
    std::vector<SlotId> owners_; // each call's owner, side by side with invokes_: cancels scan only these
    std::vector<Invoke*> due_;
    bool runningCalls_ = false; // the due calls point into invokes_: nothing is erased meanwhile
    // No live call is due before this (it may be later): a frame before it has nothing to look for.
    double earliestDue_ = std::numeric_limits<double>::infinity();
    bool cancelledAny_ = false; // some call in invokes_ is marked cancelled
    // The first calls of invokes_ whose owners dropDead found alive, as resolution stood then.
    size_t checkedInvokes_ = 0;
    ComponentResolution checkedResolution_;
    uint64_t nextOrder_ = 0;
    std::vector<std::unique_ptr<Entry>> routines_;
    uint64_t nextRoutine_ = 0;
    int running_ = 0;
};

} // namespace engine
