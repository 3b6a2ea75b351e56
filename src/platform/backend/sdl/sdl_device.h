// Device services on a desktop: frame pacing, screen saver, links in the browser, quit. A landscape
// or portrait orientation turns the window (its width and height swap); vibration has no desktop
// meaning and is noted in the log once.
#pragma once

#include "platform/services/device.h"

struct SDL_Window;

namespace engine::sdl {

class SdlDevice : public Device {
public:
    explicit SdlDevice(SDL_Window* window = nullptr) : window_(window) {}
    void setTargetFrameRate(int fps) override;
    void setSleepTimeout(SleepTimeout timeout) override;
    void setOrientation(ScreenOrientation orientation) override;
    void quit() override { quitRequested_ = true; }
    bool openUrl(std::string_view url) override;
    void vibrate() override;

    // 0 when the game asked for none (the loop then follows vsync, or 60).
    int targetFrameRate() const { return targetFps_; }
    bool quitRequested() const { return quitRequested_; }

private:
    SDL_Window* window_;
    int targetFps_ = 0;
    bool quitRequested_ = false;
    bool vibrationNoted_ = false;
};

} // namespace engine::sdl
