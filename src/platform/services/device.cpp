#include "platform/services/device.h"

#include "platform/core/log.h"

#include <cctype>

namespace engine {

bool isOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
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
