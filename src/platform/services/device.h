// Device and app services the game asks for: frame rate, screen sleep, orientation, quit, links and
// vibration. The headless backend records each request so tests can see what was asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };
enum class SleepTimeout { SystemSetting, NeverSleep };

// Only web links may be opened, and never through a shell.
bool isOpenableUrl(std::string_view url);

class Device {
public:
    virtual ~Device() = default;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual void setSleepTimeout(SleepTimeout timeout) = 0;
    virtual void setOrientation(ScreenOrientation orientation) = 0;
    virtual void quit() = 0;
    // Refuses anything but http and https links (logged); returns whether the link was handed on.
    virtual bool openUrl(std::string_view url) = 0;
    virtual void vibrate() = 0;
};

// Remembers every request; what the headless game and tests use.
class RecordingDevice : public Device {
public:
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void setSleepTimeout(SleepTimeout timeout) override { sleepTimeout = timeout; }
    void setOrientation(ScreenOrientation o) override { orientation = o; }
    void quit() override { quitRequested = true; }
    bool openUrl(std::string_view url) override;
    void vibrate() override { ++vibrations; }

    int targetFrameRate = -1;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool quitRequested = false;
    int vibrations = 0;
    std::vector<std::string> openedUrls;
};

} // namespace engine
