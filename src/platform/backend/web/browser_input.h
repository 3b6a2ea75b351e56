// The page's touch, mouse and keyboard events as the engine's input: a finger as the engine's small
// finger ids (the first one down is 0), positions in canvas pixels from the bottom left. A touch is
// not also a mouse click: the browser's emulated mouse events are turned away where touches are
// handled. A left drag of the mouse that starts off the interface is a finger, as in the desktop
// window. Escape raises the back action.
#pragma once

#include "platform/core/math.h"

#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::web {

class BrowserInput {
public:
    // `firstGesture` runs once, inside the event of the player's first touch, click or key (a browser
    // starts sound only then).
    BrowserInput(Engine& engine, std::function<void()> firstGesture);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Canvas pixels per CSS pixel, and the canvas's height in pixels, as of this frame.
    void setScale(Vec2 pixelsPerCssPixel, float pixelHeight) {
        scale_ = pixelsPerCssPixel;
        height_ = pixelHeight;
    }

    // Called from the page's event handlers.
    void touch(long identifier, int phase, float cssX, float cssY);
    void mouseMove(float cssX, float cssY);
    void mouseButton(int domButton, bool down, float cssX, float cssY);
    void back();
    void gesture();

private:
    Vec2 toPixels(float cssX, float cssY) const { return {cssX * scale_.x, height_ - cssY * scale_.y}; }
    int fingerId(long identifier);

    // The browser identifier that stands for the mouse's finger (touch identifiers are never negative).
    static constexpr long kMouseFinger = -2;

    Engine* engine_;
    std::function<void()> firstGesture_;
    std::vector<long> fingers_; // browser identifier by finger id; -1 where free
    Vec2 scale_{1, 1};
    float height_ = 0;
    bool leftIsFinger_ = false;
};

} // namespace engine::web
