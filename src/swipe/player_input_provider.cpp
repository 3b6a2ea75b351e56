#include "swipe/player_input_provider.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace Game {

void PlayerInputProvider::update() {
    const engine::Input& input = engine().input();
    if (input.touchCount() > 0) {
        touchPath(input.touch(0));
        return;
    }
    // The input layer reports the button as not held on the frame it goes up, so the release frame
    // must run the mouse path too, or the latch would never clear and only the first click would swipe.
    if (input.mouseButton(0) || input.mouseButtonUp(0)) mousePath(input);
}

void PlayerInputProvider::touchPath(const engine::Touch& touch) {
    switch (touch.phase) {
    case engine::TouchPhase::Moved:
        if (touch.deltaPosition.length() > kSwipeThresholdPixels && !isSwiped) {
            isSwiped = true;
            FingerPressed.raise(touch);
        }
        break;
    case engine::TouchPhase::Ended:
        isSwiped = false;
        FingerReleased.raise(touch);
        break;
    case engine::TouchPhase::Canceled:
        isSwiped = false;
        break;
    case engine::TouchPhase::Began:
    case engine::TouchPhase::Stationary:
        break;
    }
}

void PlayerInputProvider::mousePath(const engine::Input& input) {
    // A synthetic sample: the mouse position and nothing else, so its delta is zero.
    engine::Touch sample;
    sample.phase = engine::TouchPhase::Began;
    sample.position = input.mousePosition();
    if (input.mouseButton(0) && !isSwiped) {
        isSwiped = true;
        FingerPressed.raise(sample);
    }
    if (input.mouseButtonUp(0)) {
        isSwiped = false;
        FingerReleased.raise(sample);
    }
}

} // namespace Game
