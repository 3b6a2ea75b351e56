// A short shake of the camera on a bump, so a knock is felt as well as heard. It moves the camera by
// a small offset it takes back the next frame, so it never fights whatever frames the camera.
#pragma once

#include "platform/core/component.h"

namespace Game {

class BumpShake : public engine::Component {
    HX_COMPONENT(BumpShake)
public:
    static engine::Ref<BumpShake> instance;
    static constexpr float kSeconds = 0.22f;
    static constexpr float kAmplitude = 0.12f; // world units at the start, fading to none

    void awake() override;
    void update() override;
    void onDisable() override { settle(); }

    void shake();

private:
    void settle();

    engine::Vec3 offset_;
    float left_ = 0;
};

} // namespace Game
