#include "platform/backend/web/browser_device.h"

#include "platform/core/log.h"

#include <emscripten.h>

#include <string>

namespace engine::web {

namespace {
// noopener: the opened page gets no handle back to the game's.
EM_JS(int, hx_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});
EM_JS(void, hx_vibrate, (), {
    if (navigator.vibrate) navigator.vibrate(40);
});
} // namespace

void BrowserDevice::quit() {
    if (!quitNoted_) log::info("quit asked for: a page stays open until its tab is closed");
    quitNoted_ = true;
}

bool BrowserDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    std::string text(url);
    // With noopener the browser returns no window even when it opened one, so only the call is logged.
    hx_open_tab(text.c_str());
    log::info("opened " + text);
    return true;
}

void BrowserDevice::vibrate() { hx_vibrate(); }

} // namespace engine::web
