/*
 * Queues raw pointer events and turns them into the state of one frame. The push functions only
 * append to events_; beginFrame() drains that queue into the fingers, touches and button flags,
 * and puts back what has to wait for a later frame. touches_ is the raw list and visible_ the same
 * list without consumed fingers, so it is rebuilt whenever either the touches or the consumptions
 * change. A consumption lasts until the beginFrame() that finds the finger gone or the button up.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "cancelled";
    }
    return "?";
}

Touch Input::touch(int index) const {
    if (index < 0 || index >= int(visible_.size())) return {};
    return visible_[size_t(index)];
}

// The raw test comes first because it also checks the range: consumedButtons_ is not indexed when
// b is out of bounds. The next two work the same way.
bool Input::mouseButton(int b) const { return rawMouseButton(b) && !consumedButtons_[b]; }
bool Input::mouseButtonDown(int b) const { return rawMouseButtonDown(b) && !consumedButtons_[b]; }
bool Input::mouseButtonUp(int b) const { return rawMouseButtonUp(b) && !consumedButtons_[b]; }
bool Input::rawMouseButton(int b) const { return b >= 0 && b < kMouseButtons && held_[b]; }
bool Input::rawMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && down_[b]; }
bool Input::rawMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && up_[b]; }

void Input::consumeTouch(int fingerId) {
    // An unknown finger is ignored and an id is listed once. The rebuild below hides the touch
    // from game code within the current frame.
    if (!fingerDown(fingerId) || isTouchConsumed(fingerId)) return;
    consumedFingers_.push_back(fingerId);
    refreshVisible();
}

void Input::consumeMouseButton(int b) {
    // In the release frame held_ is already false, so up_ is tested as well; otherwise the game
    // could still see the release.
    if (rawMouseButton(b) || rawMouseButtonUp(b)) consumedButtons_[b] = true;
}

bool Input::isTouchConsumed(int fingerId) const {
    return std::find(consumedFingers_.begin(), consumedFingers_.end(), fingerId) != consumedFingers_.end();
}

bool Input::isMouseButtonConsumed(int b) const { return b >= 0 && b < kMouseButtons && consumedButtons_[b]; }

bool Input::fingerDown(int fingerId) const {
    // A lifted finger counts until the next beginFrame() removes it, so it can still be consumed
    // in its release frame.
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == fingerId; });
}

void Input::refreshVisible() {
    visible_.clear();
    for (const Touch& t : touches_)
        if (!isTouchConsumed(t.fingerId)) visible_.push_back(t);
}

bool Input::isPointerOverUI() const {
    if (!overUi_) return false;
    if (overUi_(mousePosition_)) return true;
    // Goes over the raw touches, so a consumed finger still counts as being over the interface.
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return overUi_(t.position); });
}

bool Input::isPointerOverUI(int fingerId) const {
    if (!overUi_) return false;
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return overUi_(t.position);
    return false;
}

void Input::pushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    events_.push_back({RawEvent::Kind::Touch, fingerId, phase, position, false});
}

void Input::pushMouseMove(Vec2 position) {
    events_.push_back({RawEvent::Kind::MouseMove, 0, TouchPhase::Moved, position, false});
}

void Input::pushMouseButton(int button, bool down) {
    // beginFrame() indexes the button arrays with this id unchecked, so bad buttons must be
    // dropped here.
    if (button < 0 || button >= kMouseButtons) return;
    events_.push_back({RawEvent::Kind::MouseButton, button, TouchPhase::Moved, {}, down});
}

// The mouse position and the interface test are kept.
void Input::reset() {
    events_.clear();
    fingers_.clear();
    touches_.clear();
    visible_.clear();
    consumedFingers_.clear();
    std::fill(std::begin(consumedButtons_), std::end(consumedButtons_), false);
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
}

void Input::beginFrame() {
    // Must come before the consumptions are pruned, since fingerDown() looks in this list.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });
    // A consumption ends once its release frame is over, before a new press can reuse the id.
    std::erase_if(consumedFingers_, [&](int id) { return !fingerDown(id); });
    // held_ still shows the previous frame here, so a button released in that frame stayed hidden
    // together with its up_ flag and is freed now.
    for (int b = 0; b < kMouseButtons; ++b)
        if (!held_[b]) consumedButtons_[b] = false;
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);

    std::vector<Touch> next;
    std::vector<int> touchedThisFrame;
    bool buttonChanged[kMouseButtons] = {};
    // What waits for the next frame goes to a kept queue (a fresh deque allocates even while empty).
    std::deque<RawEvent>& later = laterEvents_;
    later.clear();
    while (!events_.empty()) {
        RawEvent e = events_.front();
        events_.pop_front();
        if (e.kind == RawEvent::Kind::MouseMove) {
            mousePosition_ = e.position;
            continue;
        }
        if (e.kind == RawEvent::Kind::MouseButton) {
            // Press, release, press queued together take three frames: down, up, down. Once a
            // button has changed, its later events all wait, which keeps their order.
            if (buttonChanged[e.id]) {
                later.push_back(e); // one press or release per frame
                continue;
            }
            // Tested before buttonChanged is set, so a repeat does not use up the frame's one
            // transition.
            if (held_[e.id] == e.down) continue; // repeated report
            buttonChanged[e.id] = true;
            held_[e.id] = e.down;
            (e.down ? down_ : up_)[e.id] = true;
            continue;
        }
        // One phase per finger per frame; the rest waits.
        if (std::find(touchedThisFrame.begin(), touchedThisFrame.end(), e.id) != touchedThisFrame.end()) {
            // This also holds back a Began that reuses the id of a finger ending in this frame; by
            // the next frame the old finger is gone.
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
        if (it == fingers_.end()) {
            if (e.phase != TouchPhase::Began) {
                // A finger we never saw go down: treat its first report as the touch-down.
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) continue;
                e.phase = TouchPhase::Began;
            }
            fingers_.push_back({e.id, e.position, false});
            it = fingers_.end() - 1;
        }
        // Needs the old position, so it is computed before the finger is updated: from (10, 20) to
        // (13, 18) gives (3, -2).
        Vec2 delta = e.phase == TouchPhase::Began ? Vec2{} : e.position - it->position;
        if (e.phase == TouchPhase::Stationary) delta = {};
        it->position = e.position;
        // Only marked: the finger must stay listed for the ordering below and for its consumption
        // to last through this frame.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) it->lifted = true;
        touchedThisFrame.push_back(e.id);
        next.push_back({e.id, e.phase, e.position, delta});
    }
    events_.swap(later); // every event was taken off events_ above
    // Fingers that are down and did nothing this frame are stationary.
    for (const Finger& f : fingers_)
        if (std::find(touchedThisFrame.begin(), touchedThisFrame.end(), f.id) == touchedThisFrame.end())
            next.push_back({f.id, TouchPhase::Stationary, f.position, {}});
    // Keep touch order by when the finger went down.
    std::vector<Touch> ordered;
    // New fingers are appended, so fingers_ is in touch-down order. If 1 and then 2 went down and
    // only 2 moved, next holds 2, 1 and the result is 1, 2.
    for (const Finger& f : fingers_)
        for (const Touch& t : next)
            if (t.fingerId == f.id) ordered.push_back(t);
    touches_ = std::move(ordered);
    refreshVisible();
}

} // namespace engine
