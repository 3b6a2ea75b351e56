// Keeps its object turned the way the main camera looks, so a reaction bubble on a turning plane always
// shows its face to the player.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace content {

class FaceCamera : public engine::Component {
    HX_COMPONENT(FaceCamera)
public:
    void onEnable() override { face(); }
    void update() override { face(); }

private:
    void face();

    // The turn worked out last time from these two world rotations (the camera's and the parent's, which
    // for a bubble on a driving plane mostly stays put while the plane slides): while both and our own
    // turn are as they were, the same sum would come out again.
    engine::Quat seenView_, seenParent_, turned_;
    bool turnedOnce_ = false, hadParent_ = false;
};

} // namespace content
