// Internal to the tween system: a timeline runs its tweens and callbacks at set times on one clock.
// A long frame never skips a step: the clock stops at every start, end and callback time it passes, so
// end values are written and callbacks run in time order, and a tween that starts where another ends
// begins from that one's end value.
#pragma once

#include "platform/tween/tween_node.h"

#include <functional>
#include <vector>

namespace engine {

class TimelineNode : public TweenNode {
public:
    TimelineNode() { ease = Ease::Linear; }

    bool isTimeline() const override { return true; }
    bool bindingsAlive() const override;
    bool matches(const ObjectRef& object) const override;
    bool matches(std::string_view name) const override;

    // Building; the system checks that the item may be added.
    void append(TweenNode& item) { place(item, length()); }
    void join(TweenNode& item) { place(item, lastStart_); }
    void insert(float at, TweenNode& item) { place(item, at); }
    void appendInterval(float seconds);
    void insertCallback(float at, std::function<void()> call);
    void appendCallback(std::function<void()> call) { insertCallback(length(), std::move(call)); }
    // Called when an item's delay or duration changed before the timeline started.
    void refreshDuration();

    const std::vector<TweenNode*>& items() const { return items_; }

protected:
    void apply(float) override {}
    void end() override { advanceTo(duration); }
    void progressTo(float t) override { advanceTo(t); }

private:
    struct Callback {
        float at;
        std::function<void()> call;
        bool fired = false;
    };
    void place(TweenNode& item, float at);
    float length() const;
    void advanceTo(float t);
    void stepTo(float t);

    std::vector<TweenNode*> items_; // owned by the system, in the order they were added
    std::vector<Callback> callbacks_; // kept sorted by time, ties in the order added
    float explicitLength_ = 0;        // reached by intervals
    float lastStart_ = 0;             // where join places an item
    float cursor_ = -1;               // the time reached so far; -1 before the first step
};

} // namespace engine
