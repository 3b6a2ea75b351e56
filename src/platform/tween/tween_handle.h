// Handles to tweens and timelines. A handle is an id, not a reference: it may be kept across frames
// and reads as inactive once its tween has finished, been killed or its engine is gone, so it never
// dangles. Its setters configure the tween fluently and do nothing on an inactive handle.
#pragma once

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class TweenNode;
class TweenSystem;
class Transform;

class TweenHandle {
public:
    TweenHandle() = default;

    // Made and neither finished nor killed (a tween waiting out its delay is active).
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    // Completing jumps to the end value and calls the completion callback. A tween inside a timeline
    // goes with its timeline and cannot be killed alone.
    bool kill(bool complete = false) const;

    // Before the tween's first update only (it then has its timing).
    TweenHandle setDelay(float seconds) const;
    // Any time; ignored on timelines, which run on a linear clock.
    TweenHandle setEase(Ease ease) const;
    // Rounds positions and values to whole numbers (rotations are not snapped).
    TweenHandle setSnapping(bool snap) const;
    // Advances in the physics step instead of the frame; inside a timeline the timeline decides.
    TweenHandle setUpdateInPhysics(bool inPhysics) const;
    // Identities used by TweenSystem::kill and isTweening, besides the target.
    TweenHandle setId(std::string name) const;
    TweenHandle setId(ObjectRef object) const;
    TweenHandle setId(const Transform& transform) const;
    // The object a value tween or a timeline belongs to: it ends quietly when that object is
    // destroyed. Transform tweens have their transform's object already.
    TweenHandle setTarget(ObjectRef object) const;
    // Called once when the tween reaches its end or is killed with completion; never when it is
    // killed without completion or ends because its target was destroyed.
    TweenHandle onComplete(std::function<void()> callback) const;

    bool operator==(const TweenHandle&) const = default;

protected:
    friend class TweenSystem;
    TweenHandle(uint32_t slot, uint32_t serial) : slot_(slot), serial_(serial) {}
    TweenNode* node() const;

    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

// Times are in seconds from the timeline's start; the timeline's own delay comes before them.
// Items are added before the timeline's first update; an item must be a fresh top-level tween.
class TimelineHandle : public TweenHandle {
public:
    TimelineHandle() = default;

    // At the current end of the timeline.
    TimelineHandle append(TweenHandle tween) const;
    // At the same time as the item (or interval) added last.
    TimelineHandle join(TweenHandle tween) const;
    TimelineHandle insert(float at, TweenHandle tween) const;
    // An empty stretch at the end.
    TimelineHandle appendInterval(float seconds) const;
    TimelineHandle appendCallback(std::function<void()> callback) const;
    TimelineHandle insertCallback(float at, std::function<void()> callback) const;
    float duration() const;

    // The shared setters, returning the timeline so building can go on.
    TimelineHandle setDelay(float seconds) const;
    TimelineHandle setUpdateInPhysics(bool inPhysics) const;
    TimelineHandle setId(std::string name) const;
    TimelineHandle setId(ObjectRef object) const;
    TimelineHandle setId(const Transform& transform) const;
    TimelineHandle setTarget(ObjectRef object) const;
    TimelineHandle onComplete(std::function<void()> callback) const;

private:
    friend class TweenSystem;
    TimelineHandle(uint32_t slot, uint32_t serial) : TweenHandle(slot, serial) {}
};

} // namespace engine
