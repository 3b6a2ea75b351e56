// Pointer input of one frame: touches (finger id, phase, position, per-frame delta) and the mouse.
// Screen pixels, origin at the bottom left, y up. A backend (the window or a script) feeds raw events
// between frames; beginFrame() turns them into the frame's state, one transition per finger or button
// per frame so that a quick click is never lost. A finger or mouse button that went down on the user
// interface is consumed: game code does not see it until it is released; the interface reads the raw
// state.
#pragma once

#include "platform/core/math.h"

#include <deque>
#include <functional>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

const char* touchPhaseName(TouchPhase phase);

class Input {
public:
    static constexpr int kMouseButtons = 3;

    // Game side: consumed fingers and buttons are left out.
    int touchCount() const { return int(visible_.size()); }
    // Out of range gives an empty touch.
    Touch touch(int index) const;
    const std::vector<Touch>& touches() const { return visible_; }

    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }

    // Interface side: everything, consumed or not.
    const std::vector<Touch>& rawTouches() const { return touches_; }
    bool rawMouseButton(int button) const;
    bool rawMouseButtonDown(int button) const;
    bool rawMouseButtonUp(int button) const;
    // Hides a finger (or button) from game code from now until the frame after it is released, that
    // frame of release included, so the game never sees half of a press.
    void consumeTouch(int fingerId);
    void consumeMouseButton(int button);
    bool isTouchConsumed(int fingerId) const;
    bool isMouseButtonConsumed(int button) const;

    // Whether the mouse (or the given finger) is over an element of the user interface.
    bool isPointerOverUI() const;
    bool isPointerOverUI(int fingerId) const;
    bool isScreenPointOverUI(Vec2 point) const { return overUi_ && overUi_(point); }
    void setPointerOverUiTest(std::function<bool(Vec2)> test) { overUi_ = std::move(test); }

    // Backend side.
    void pushTouch(int fingerId, TouchPhase phase, Vec2 position);
    void pushMouseMove(Vec2 position);
    void pushMouseButton(int button, bool down);
    void beginFrame();
    void reset();
    bool hasPendingEvents() const { return !events_.empty(); }

private:
    struct RawEvent {
        enum class Kind { Touch, MouseMove, MouseButton } kind;
        int id;
        TouchPhase phase;
        Vec2 position;
        bool down;
    };
    struct Finger {
        int id;
        Vec2 position;
        bool lifted;
    };
    bool fingerDown(int fingerId) const;
    void refreshVisible();

    std::deque<RawEvent> events_;
    std::deque<RawEvent> laterEvents_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<Touch> visible_;
    std::vector<int> consumedFingers_;
    Vec2 mousePosition_;
    bool held_[kMouseButtons] = {};
    bool down_[kMouseButtons] = {};
    bool up_[kMouseButtons] = {};
    bool consumedButtons_[kMouseButtons] = {};
    std::function<bool(Vec2)> overUi_;
};

} // namespace engine
