// Game clock of one engine: frame and physics-step durations, time scale and counters.
#pragma once

namespace engine {

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a long frame is cut so physics never has to catch up for ever
    // While set no game time passes, whatever the scale says (a full-screen advert holds the game; the
    // game may still write its scale, which counts again once the hold ends).
    bool held = false;

    // Set by the loop each frame.
    float frameDelta = 0;         // scaled
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;

    // In a physics step this is the step length, in a frame the frame's scaled duration.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDelta; }
};

} // namespace engine
