// Device and app services the game asks for: frame rate, screen sleep, orientation, quit, links,
// vibration and the wall clock. The headless backend records each request so tests can see what was asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, PortraitUpsideDown, AutoRotation };
enum class SleepTimeout { SystemSetting, NeverSleep };

// The date and time of day on the device: seconds since 1970-01-01 00:00 UTC, and how far the device's
// own time zone is ahead of UTC. What the daily reward counts its days by.
struct WallClock {
    std::int64_t unixSeconds = 0;
    int utcOffsetSeconds = 0;
    // Days since 1970-01-01 in the device's time zone: the number changes at local midnight.
    std::int64_t localDay() const;
    // Seconds from now to the next local midnight (1 to 86400).
    std::int64_t secondsToLocalMidnight() const;
};
// The system's clock and time zone.
WallClock systemWallClock();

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
    virtual WallClock wallClock() { return systemWallClock(); }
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
    // Stands still unless a test or a script sets it, so runs repeat exactly.
    WallClock wallClock() override { return clock; }

    int targetFrameRate = -1;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool quitRequested = false;
    int vibrations = 0;
    std::vector<std::string> openedUrls;
    // 2026-12-24 10:00 UTC, in a time zone at UTC.
    static constexpr std::int64_t kDefaultClock = 1798106400;
    WallClock clock{kDefaultClock, 0};
};

} // namespace engine
