// Hands each swipe to the piece under the finger: a ray from the camera through the finger's screen
// point, on the pieces' layers, and the swipe's direction as a world vector (screen right = +X, up = +Z).
#pragma once

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/physics/layers.h"

namespace engine {
class Camera;
}

namespace Game {

class PlayerInputProvider;

class ObjectMover : public engine::Component {
    HX_COMPONENT(ObjectMover)
public:
    static constexpr float kPickDistance = 10000000.0f;

    engine::Ref<engine::Camera> _camera;
    int _carMask = int(engine::physics::kAllLayers);
    engine::Ref<PlayerInputProvider> _playerInputProvider;

    void visit(engine::FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    // The swipe vector of a touch: its per-frame delta normalised, on the ground plane.
    static engine::Vec3 swipeDirection(const engine::Touch& touch);

private:
    void OnFingerPressed(const engine::Touch& touch);
};

} // namespace Game
