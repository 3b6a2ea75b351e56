// Internal to the tween system: one tween as the system keeps it, and the clock logic every kind
// shares. Game code holds TweenHandle values instead (tween_handle.h).
#pragma once

#include "platform/core/recycled.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Transform;

class TweenNode {
public:
    HX_RECYCLED_ALLOCATION
    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    virtual bool isTimeline() const { return false; }
    // False once an object it writes to is gone: the system then ends it quietly.
    virtual bool bindingsAlive() const { return !target.id().serial || target.alive(); }
    // Whether this tween (or, for a timeline, any tween in it) has that target or identity.
    virtual bool matches(const ObjectRef& object) const;
    virtual bool matches(std::string_view name) const { return hasName && idName == name; }

    // Moves to time t in [0, duration) after its delay: begins first if needed.
    void goTo(float t);
    // Begins if needed, writes the exact end value and calls the completion callback once.
    void goToEnd();
    // Time measured from the start of the delay; used by timelines for their items.
    void goToWithDelay(float t);

    // The transform of the target, or null when the target is gone.
    Transform* targetTransform() const;
    float snap(float v) const;

    // Configuration.
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool snapping = false;
    bool inPhysics = false;
    ObjectRef target;   // what it writes to; its destruction ends the tween quietly
    ObjectRef idObject; // identity by object handle
    std::string idName; // identity by string
    bool hasName = false;
    std::function<void()> onComplete;

    // Bookkeeping of the system.
    uint32_t slot = 0;
    uint32_t serial = 0;
    TweenNode* parent = nullptr; // the timeline that owns its clock
    float placedAt = 0;          // its place in that timeline (its delay comes after)
    uint64_t bornInPass = 0;     // made during that pass: it waits for the next one
    bool seen = false;           // had its first pass (the one that starts its clock)
    bool begun = false;          // start values captured
    bool finished = false;
    bool killed = false;
    double elapsed = 0; // since its first pass, delay included (top-level tweens only)

protected:
    // Start values are taken when the tween begins, not when it is made.
    virtual void begin() {}
    // Writes the value at eased progress in [0, 1).
    virtual void apply(float eased) = 0;
    // Writes the exact end value.
    virtual void end() = 0;
    // Timelines override this to run their items up to t.
    virtual void progressTo(float t);

private:
    void finish();
};

} // namespace engine
