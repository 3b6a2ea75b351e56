/*
 * Passes a component's state changes to its world and its timed calls and routines to the engine's
 * scheduler. The component's slot is the key for that scheduled work, so cancelling or stopping
 * all of it touches this component's entries alone. Calls that reach the engine need an owner.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->world().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a living owner only the flag changes.
    if (!owner_ || destroyed_) return;
    World& w = owner_->world();
    if (enabled) {
        w.listHooks(*this);
        // Hooks are listed even on an inactive object; waking and the enabled notice wait for an
        // active one outside a batch, with waking first.
        if (owner_->activeInHierarchy() && w.batchDepth_ == 0) {
            w.wake(*this);
            w.notifyEnabled(*this);
        }
    } else {
        w.notifyDisabled(*this);
    }
}

void Component::pauseUpdates() {
    if (updatesPaused_) return;
    updatesPaused_ = true;
    // Only the update hook is dropped; the component stays enabled.
    if (owner_) owner_->world().unlistHooks(*this, kUpdateHook);
}

void Component::resumeUpdates() {
    if (!updatesPaused_) return;
    updatesPaused_ = false;
    if (owner_) owner_->world().listHooks(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::invoke(std::string_view name, float seconds, std::function<void()> call) {
    Engine& e = engine();
    // The delay becomes an absolute time: 0.5 seconds asked at time 10 is due at 10.5.
    e.scheduler().invoke(slot_, name, e.time().time + double(seconds), std::move(call));
}

void Component::cancelInvoke(std::string_view name) { engine().scheduler().cancelInvoke(slot_, name); }

void Component::cancelInvoke() { engine().scheduler().cancelInvokes(slot_); }

bool Component::isInvoking(std::string_view name) const { return engine().scheduler().isInvoking(slot_, name); }

RoutineHandle Component::startRoutine(Routine routine) {
    // A hidden object runs no routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) return {};
    Engine& e = engine();
    return e.scheduler().start(slot_, owner_->slot(), std::move(routine), e.time());
}

void Component::stopRoutine(RoutineHandle handle) { engine().scheduler().stop(handle); }

void Component::stopAllRoutines() { engine().scheduler().stopAll(slot_); }

} // namespace engine
