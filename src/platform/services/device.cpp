/*
 * Decides which links may be opened, turns a clock reading into local days, and records links
 * instead of opening them. systemWallClock fills in the UTC seconds and zone offset whose sum the
 * day arithmetic works on, and openUrl stores a link only after isOpenableUrl accepts it.
 */
#include "platform/services/device.h"

#include "platform/core/log.h"

#include <cctype>
#include <chrono>
#include <ctime>

namespace engine {

bool isOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        // Only the link's side is lowered, so the prefixes passed in must be lower case.
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWith("https://")) rest = url.substr(8);
    else if (startsWith("http://")) rest = url.substr(7);
    else return false;
    if (rest.empty()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false; // no spaces or control bytes
    return true;
}

namespace {
// Rounds down rather than towards zero: one second before 1970 gives -1 / 86400 = 0, less 1, so
// day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr std::int64_t kDay = 86400;
} // namespace

std::int64_t WallClock::localDay() const { return floorDiv(unixSeconds + utcOffsetSeconds, kDay); }

std::int64_t WallClock::secondsToLocalMidnight() const {
    // At exactly local midnight this is 86400, not 0.
    return (localDay() + 1) * kDay - (unixSeconds + utcOffsetSeconds);
}

WallClock systemWallClock() {
    const auto now = std::chrono::system_clock::now();
    WallClock c;
    c.unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The zone's offset: the local calendar time read back as if it were UTC, minus the real time.
    const std::time_t t = std::time_t(c.unixSeconds);
    std::tm local{};
    // When the conversion fails the offset stays 0, so local days then follow UTC.
    if (localtime_r(&t, &local)) {
        std::tm asUtc = local;
        asUtc.tm_isdst = 0;
        const std::int64_t localAsUtc = std::int64_t(timegm(&asUtc));
        c.utcOffsetSeconds = int(localAsUtc - c.unixSeconds);
    }
    return c;
}

bool RecordingDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    openedUrls.emplace_back(url);
    log::info("open link " + std::string(url));
    return true;
}

} // namespace engine
