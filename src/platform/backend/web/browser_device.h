// Device services in a browser: links open in a new tab (http and https only), vibration through the
// page's vibrate call where the phone has one. Frame rate follows the display's animation frames and
// a page cannot quit; those requests are noted.
#pragma once

#include "platform/services/device.h"

namespace engine::web {

class BrowserDevice : public Device {
public:
    void setTargetFrameRate(int fps) override { targetFps_ = fps; }
    void setSleepTimeout(SleepTimeout) override {}
    void setOrientation(ScreenOrientation) override {}
    void quit() override;
    bool openUrl(std::string_view url) override;
    void vibrate() override;

    int targetFrameRate() const { return targetFps_; }

private:
    int targetFps_ = 0;
    bool quitNoted_ = false;
};

} // namespace engine::web
