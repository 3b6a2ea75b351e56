// Keeps its object turned the way the main camera looks, so a reaction bubble on a turning plane always
// shows its face to the player.
#pragma once

#include "platform/core/component.h"

namespace content {

class FaceCamera : public engine::Component {
    HX_COMPONENT(FaceCamera)
public:
    void onEnable() override { face(); }
    void update() override { face(); }

private:
    void face();
};

} // namespace content
