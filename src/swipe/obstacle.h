// A fixed hurdle of a swipe level that the hurdle power-up can hide for a while.
#pragma once

#include "platform/core/component.h"

namespace Game {

class Obstacle : public engine::Component {
    HX_COMPONENT(Obstacle)
public:
    static engine::Ref<Obstacle> Instance;
    static constexpr float kHiddenSeconds = 5.0f;

    void awake() override;
    void HandleCollision();
    // Hides the obstacle for 5 seconds when the stored "DisableHurdles" allows it.
    void DisableHurdles();
    void EnableAgain();
};

} // namespace Game
