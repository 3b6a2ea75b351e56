#include "platform/backend/sdl/sdl_events.h"

#include "platform/backend/sdl/sdl_window.h"

#include <algorithm>
#include <limits>

namespace engine::sdl {
namespace {

// The left mouse button's slot among the fingers; SDL never hands out this id for a real finger.
constexpr SDL_FingerID kMouseFinger = std::numeric_limits<SDL_FingerID>::min();

} // namespace

EventPump::EventPump(const Window& window) : window_(&window) {
    // A touch must not also arrive as a mouse click, nor a click as a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// SDL's finger ids are large and arbitrary; the game expects small ones, the first finger down as 0.
int EventPump::fingerId(SDL_FingerID finger) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == finger) return int(i);
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return int(i);
        }
    fingers_.push_back(finger);
    return int(fingers_.size() - 1);
}

void EventPump::fingerReport(int id, TouchPhase phase, Vec2 position) {
    if (phase == TouchPhase::Moved && !pending_.empty()) {
        // Merge with this finger's latest report if that was a move and nothing of it came after.
        for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
            if (it->kind != Report::Kind::Touch || it->id != id) continue;
            if (it->phase == TouchPhase::Moved) {
                it->position = position;
                return;
            }
            break;
        }
    }
    pending_.push_back({Report::Kind::Touch, id, phase, position, false});
}

void EventPump::mouseReport(Vec2 p) {
    if (!pending_.empty() && pending_.back().kind == Report::Kind::MouseMove)
        pending_.back().position = p;
    else
        pending_.push_back({Report::Kind::MouseMove, 0, TouchPhase::Moved, p, false});
}

void EventPump::mouseFinger(TouchPhase phase, Vec2 p) {
    const int id = fingerId(kMouseFinger);
    fingerReport(id, phase, p);
    if (phase == TouchPhase::Ended) {
        fingers_[size_t(id)] = -1;
        leftIsFinger_ = false;
        // The pointer is where the drag ended, for whatever reads the mouse's position next.
        mouseReport(p);
    }
}

void EventPump::translate(const SDL_Event& e, WindowEvents& out) {
    const Vec2 pixels = window_->pixelSize();
    switch (e.type) {
    case SDL_QUIT: out.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: out.focusLost = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            out.focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            out.resized = true;
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            pending_.push_back({Report::Kind::Back, 0, TouchPhase::Began, {}, false});
        if (e.key.keysym.sym == SDLK_F12) out.screenshot = true;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Normalised to the window, from the top left.
        Vec2 p{e.tfinger.x * pixels.x, (1.0f - e.tfinger.y) * pixels.y};
        int id = fingerId(e.tfinger.fingerId);
        TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        fingerReport(id, phase, p);
        if (phase == TouchPhase::Ended) fingers_[size_t(id)] = -1;
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 scale = window_->pixelsPerPoint();
        Vec2 p{float(e.motion.x) * scale.x, pixels.y - float(e.motion.y) * scale.y};
        if (leftIsFinger_)
            mouseFinger(TouchPhase::Moved, p);
        else
            mouseReport(p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) break;
        Vec2 scale = window_->pixelsPerPoint();
        Vec2 p{float(e.button.x) * scale.x, pixels.y - float(e.button.y) * scale.y};
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (button == 0 && leftIsFinger_) {
            // The release ends the finger; a second press means the release was missed (the focus
            // moved away), so the old drag ends before anything else.
            mouseFinger(TouchPhase::Ended, p);
            if (!down) break;
        }
        if (button == 0 && down && !(overInterface_ && overInterface_(p))) {
            // Off the interface the drag is a finger, so it swipes as on a phone; a click without a slide
            // is a tap.
            mouseReport(p);
            leftIsFinger_ = true;
            mouseFinger(TouchPhase::Began, p);
            break;
        }
        // The press happens where the pointer is, even if no motion was reported before it.
        pending_.push_back({Report::Kind::MouseMove, 0, TouchPhase::Moved, p, false});
        pending_.push_back({Report::Kind::MouseButton, button, TouchPhase::Began, p, down});
        break;
    }
    default: break;
    }
}

void EventPump::flush(InputFeed& feed) {
    for (const Report& r : pending_) {
        switch (r.kind) {
        case Report::Kind::Touch: feed.touch(r.id, r.phase, r.position); break;
        case Report::Kind::MouseMove: feed.mouseMove(r.position); break;
        case Report::Kind::MouseButton: feed.mouseButton(r.id, r.down); break;
        case Report::Kind::Back: feed.back(); break;
        }
    }
    pending_.clear();
}

WindowEvents EventPump::poll(InputFeed& feed) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e, out);
    flush(feed);
    return out;
}

} // namespace engine::sdl
