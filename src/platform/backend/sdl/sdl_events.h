// SDL events into the engine: fingers as touches and the mouse in drawable pixels with the origin at
// the bottom left, Escape (or a phone's back key) as the back action, F12 for a screenshot, and the
// window's close, resize and focus changes. A drag of the left mouse button that does not start on the
// interface is a finger (the game is played by touch); on the interface the button stays a mouse button.
#pragma once

#include "platform/core/math.h"
#include "platform/input/input.h"

#include <SDL.h>

#include <functional>
#include <vector>

namespace engine::sdl {

class Window;

// Where raw reports go: the engine's input, and the recording when there is one.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    virtual void touch(int fingerId, TouchPhase phase, Vec2 position) = 0;
    virtual void mouseMove(Vec2 position) = 0;
    virtual void mouseButton(int button, bool down) = 0;
    virtual void back() = 0;
};

struct WindowEvents {
    bool quit = false;
    bool screenshot = false;
    bool focusLost = false;
    bool resized = false;
};

class EventPump {
public:
    explicit EventPump(const Window& window);
    // Whether a screen point is on the interface; without one every left press is a finger.
    void setInterfaceTest(std::function<bool(Vec2)> overInterface) { overInterface_ = std::move(overInterface); }
    // Takes every waiting event. Several moves of one finger in a row become the last of them, so a
    // fast finger never queues up frames of stale positions.
    WindowEvents poll(InputFeed& feed);
    // The same translation for one event, for tests and for events pushed by hand.
    void translate(const SDL_Event& event, WindowEvents& out);
    void flush(InputFeed& feed);

private:
    struct Report {
        enum class Kind { Touch, MouseMove, MouseButton, Back } kind;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        bool down = false;
    };
    int fingerId(SDL_FingerID finger);
    void fingerReport(int id, TouchPhase phase, Vec2 position);
    void mouseReport(Vec2 position);
    // The left button as a finger: down off the interface, its moves, and its release (or the next press,
    // when a release was missed).
    void mouseFinger(TouchPhase phase, Vec2 position);

    const Window* window_;
    std::vector<Report> pending_;
    std::vector<SDL_FingerID> fingers_; // the engine's finger id is the index; -1 marks a free one
    std::function<bool(Vec2)> overInterface_;
    bool leftIsFinger_ = false;
};

} // namespace engine::sdl
