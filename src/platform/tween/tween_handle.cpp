/*
 * Turns a stored slot and serial into a live node at each call and forwards the request to it or
 * to the current tween system. With no system or a stale handle, setters change nothing and still
 * return the handle, so a chain of calls goes on. Plain settings are written straight to the node;
 * changes to identities also update the system's lookup counts, and changes to timing refresh the
 * enclosing timeline.
 */
#include "platform/tween/tween_handle.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/timeline_node.h"
#include "platform/tween/tween_system.h"

namespace engine {

// Killed and finished nodes stay in their slots until the next sweep, so resolving alone is not
// enough. Parents are not looked at here; isActive does that.
TweenNode* TweenHandle::node() const {
    TweenSystem* s = TweenSystem::current();
    TweenNode* n = s ? s->resolve(*this) : nullptr;
    return n && !n->killed && !n->finished ? n : nullptr;
}

bool TweenHandle::isActive() const {
    TweenSystem* s = TweenSystem::current();
    return s && s->isActive(*this);
}

bool TweenHandle::kill(bool complete) const {
    TweenSystem* s = TweenSystem::current();
    return s && s->kill(*this, complete);
}

TweenHandle TweenHandle::setDelay(float seconds) const {
    if (TweenNode* n = node()) {
        // The system steps top-level nodes only, so seen is never set on an item in a timeline;
        // its root tells whether the clock has started.
        const TweenNode* root = n;
        while (root->parent) root = root->parent;
        if (root->seen) {
            log::warning("tween: the delay of a tween that has started is ignored");
        } else {
            n->delay = std::max(seconds, 0.0f);
            // The item's end has moved, so the timeline's length must follow. Other items stay
            // put: with one at 0 lasting 2 and the next appended at 2, a delay of 0.5 ends the
            // first at 2.5 and leaves the second at 2.
            if (n->parent) static_cast<TimelineNode*>(n->parent)->refreshDuration();
        }
    }
    return *this;
}

TweenHandle TweenHandle::setEase(Ease ease) const {
    if (TweenNode* n = node(); n && !n->isTimeline()) n->ease = ease;
    return *this;
}

TweenHandle TweenHandle::setSnapping(bool snap) const {
    if (TweenNode* n = node()) n->snapping = snap;
    return *this;
}

TweenHandle TweenHandle::setUpdateInPhysics(bool inPhysics) const {
    if (TweenNode* n = node()) n->inPhysics = inPhysics;
    return *this;
}

TweenHandle TweenHandle::setId(std::string name) const {
    if (TweenNode* n = node()) {
        TweenSystem& tweens = *TweenSystem::current();
        // Counted out under the old name, then in under the new. Changing the name first would
        // take the count from the wrong bucket, and a later lookup by name could stop early and
        // miss this tween.
        tweens.countIdentities(*n, -1);
        n->idName = std::move(name);
        n->hasName = true;
        tweens.countIdentities(*n, 1);
    }
    return *this;
}

TweenHandle TweenHandle::setId(ObjectRef object) const {
    if (TweenNode* n = node()) {
        TweenSystem& tweens = *TweenSystem::current();
        tweens.countIdentities(*n, -1);
        n->idObject = object;
        tweens.countIdentities(*n, 1);
    }
    return *this;
}

TweenHandle TweenHandle::setId(const Transform& transform) const { return setId(ObjectRef(&transform.object())); }

TweenHandle TweenHandle::setTarget(ObjectRef object) const {
    if (TweenNode* n = node()) {
        // Holds for any node that has a target, so a value tween or timeline is tied to the first
        // one it is given. The same object again passes and leaves the counts as they were.
        if (n->target.id().serial && !(n->target == object))
            log::warning("tween: a transform tween keeps the target it was made for");
        else {
            TweenSystem& tweens = *TweenSystem::current();
            tweens.countIdentities(*n, -1);
            n->target = object;
            tweens.countIdentities(*n, 1);
        }
    }
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> callback) const {
    if (TweenNode* n = node()) n->onComplete = std::move(callback);
    return *this;
}

TimelineHandle TimelineHandle::append(TweenHandle tween) const {
    // A refused tween is not killed: if it is still top-level, it plays on its own clock.
    if (TweenSystem* s = TweenSystem::current()) s->place(*this, tween, TweenSystem::Placement::Append, 0);
    return *this;
}

TimelineHandle TimelineHandle::join(TweenHandle tween) const {
    if (TweenSystem* s = TweenSystem::current()) s->place(*this, tween, TweenSystem::Placement::Join, 0);
    return *this;
}

TimelineHandle TimelineHandle::insert(float at, TweenHandle tween) const {
    if (TweenSystem* s = TweenSystem::current()) s->place(*this, tween, TweenSystem::Placement::Insert, at);
    return *this;
}

TimelineHandle TimelineHandle::appendInterval(float seconds) const {
    TweenSystem* s = TweenSystem::current();
    if (TimelineNode* tl = s ? s->buildableTimeline(*this, "an interval") : nullptr) tl->appendInterval(seconds);
    return *this;
}

TimelineHandle TimelineHandle::appendCallback(std::function<void()> callback) const {
    TweenSystem* s = TweenSystem::current();
    if (TimelineNode* tl = s ? s->buildableTimeline(*this, "a callback") : nullptr)
        tl->appendCallback(std::move(callback));
    return *this;
}

TimelineHandle TimelineHandle::insertCallback(float at, std::function<void()> callback) const {
    TweenSystem* s = TweenSystem::current();
    if (TimelineNode* tl = s ? s->buildableTimeline(*this, "a callback") : nullptr)
        tl->insertCallback(at, std::move(callback));
    return *this;
}

TimelineHandle TimelineHandle::setDelay(float seconds) const {
    // The qualified name matters: a plain setDelay here would call this same function without end.
    TweenHandle::setDelay(seconds);
    return *this;
}

TimelineHandle TimelineHandle::setUpdateInPhysics(bool inPhysics) const {
    TweenHandle::setUpdateInPhysics(inPhysics);
    return *this;
}

TimelineHandle TimelineHandle::setId(std::string name) const {
    TweenHandle::setId(std::move(name));
    return *this;
}

TimelineHandle TimelineHandle::setId(ObjectRef object) const {
    TweenHandle::setId(object);
    return *this;
}

TimelineHandle TimelineHandle::setId(const Transform& transform) const {
    TweenHandle::setId(transform);
    return *this;
}

TimelineHandle TimelineHandle::setTarget(ObjectRef object) const {
    TweenHandle::setTarget(object);
    return *this;
}

TimelineHandle TimelineHandle::onComplete(std::function<void()> callback) const {
    TweenHandle::onComplete(std::move(callback));
    return *this;
}

float TimelineHandle::duration() const {
    TweenSystem* s = TweenSystem::current();
    // Resolved without node(), so a timeline that has ended still gives its length until it is
    // swept. Its own delay is not included.
    TweenNode* n = s ? s->resolve(*this) : nullptr;
    return n ? n->duration : 0.0f;
}

} // namespace engine
