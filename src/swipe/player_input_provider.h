// Turns touch 0 (or the primary mouse button) into one swipe report per finger-down: FingerPressed
// once the finger clearly slides, FingerReleased when it lifts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/input/input.h"

namespace Game {

class PlayerInputProvider : public engine::Component {
    HX_COMPONENT(PlayerInputProvider)
public:
    // A slide counts only when touch 0 moves more than this many pixels within one input frame.
    static constexpr float kSwipeThresholdPixels = 3.0f;

    bool isSwiped = false; // the one-report-per-finger latch

    engine::Event<engine::Touch> FingerPressed;
    engine::Event<engine::Touch> FingerReleased;

    void visit(engine::FieldVisitor& v) override { v.field("isSwiped", isSwiped); }
    void update() override;

private:
    void touchPath(const engine::Touch& touch);
    void mousePath(const engine::Input& input);
};

} // namespace Game
