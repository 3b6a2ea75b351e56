/*
 * Builds a schedule of child tweens and callbacks and plays it back on a single clock. A change
 * while building recomputes the duration here and in the enclosing timelines. Playback arrives
 * from the base class as a target time; it is cut at the start, end and callback times passed
 * since the last step, and these are played in turn, with cursor_ remembering how far it got.
 */
#include "platform/tween/timeline_node.h"

#include <algorithm>

namespace engine {
namespace {
float startOf(const TweenNode& n) { return n.placedAt + n.delay; }
float endOf(const TweenNode& n) { return n.placedAt + n.delay + n.duration; }
} // namespace

bool TimelineNode::bindingsAlive() const {
    if (!TweenNode::bindingsAlive()) return false;
    return std::all_of(items_.begin(), items_.end(), [](const TweenNode* n) { return n->bindingsAlive(); });
}

bool TimelineNode::matches(const ObjectRef& object) const {
    return TweenNode::matches(object) ||
           std::any_of(items_.begin(), items_.end(), [&](const TweenNode* n) { return n->matches(object); });
}

bool TimelineNode::matches(std::string_view name) const {
    return TweenNode::matches(name) ||
           std::any_of(items_.begin(), items_.end(), [&](const TweenNode* n) { return n->matches(name); });
}

float TimelineNode::length() const {
    float l = explicitLength_;
    for (const TweenNode* n : items_) l = std::max(l, endOf(*n));
    for (const Callback& c : callbacks_) l = std::max(l, c.at);
    return l;
}

// Walks up through enclosing timelines, since a longer child may lengthen them too. The cast holds
// because place is what sets parent, and it sets a timeline.
void TimelineNode::refreshDuration() {
    duration = length();
    if (parent) static_cast<TimelineNode*>(parent)->refreshDuration();
}

void TimelineNode::place(TweenNode& item, float at) {
    item.parent = this;
    item.placedAt = std::max(at, 0.0f);
    lastStart_ = item.placedAt;
    items_.push_back(&item);
    refreshDuration();
}

void TimelineNode::appendInterval(float seconds) {
    float l = length();
    // The gap counts as the last thing added: at length 2, an interval of 0.5 makes join place at
    // 2 and append at 2.5.
    lastStart_ = l;
    explicitLength_ = l + std::max(seconds, 0.0f);
    refreshDuration();
}

void TimelineNode::insertCallback(float at, std::function<void()> call) {
    at = std::max(at, 0.0f);
    auto pos = std::upper_bound(callbacks_.begin(), callbacks_.end(), at,
                                [](float t, const Callback& c) { return t < c.at; });
    callbacks_.insert(pos, Callback{at, std::move(call)});
    refreshDuration();
}

void TimelineNode::advanceTo(float t) {
    t = std::min(t, duration);
    std::vector<float> stops;
    for (const TweenNode* n : items_) {
        stops.push_back(startOf(*n));
        stops.push_back(endOf(*n));
    }
    for (const Callback& c : callbacks_) stops.push_back(c.at);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    for (float s : stops) {
        // With A over 0..1 and B over 1..2, a step from 0.9 to 1.5 skips 0, stops at 1 to end A
        // and begin B, then goes on to 1.5. Starting cursor_ at -1 keeps a stop at 0 from being
        // skipped.
        if (s <= cursor_) continue;
        if (s >= t) break;
        stepTo(s);
        if (killed) return;
    }
    stepTo(t);
}

void TimelineNode::stepTo(float t) {
    cursor_ = std::max(cursor_, t);
    // Running items first, so one that ends now has written its end value before the next begins.
    for (TweenNode* n : items_) {
        if (!n->begun || n->finished) continue;
        if (t >= endOf(*n)) n->goToEnd();
        else n->goTo(t - startOf(*n));
        if (killed) return;
    }
    for (Callback& c : callbacks_) {
        if (c.fired || c.at > t) continue;
        // Set before the call: completing this timeline from inside the callback runs the steps
        // again and must not call it twice.
        c.fired = true;
        auto call = c.call; // the callback may add callbacks elsewhere or kill this timeline
        if (call) call();
        if (killed) return;
    }
    for (TweenNode* n : items_) {
        if (n->begun || t < startOf(*n)) continue;
        if (t >= endOf(*n)) n->goToEnd();
        else n->goTo(t - startOf(*n));
        if (killed) return;
    }
}

} // namespace engine
