/*
 * Carries out the game's device requests through SDL where a desktop has an equivalent. The frame
 * rate is only stored here, for the main loop to read back.
 */
#include "platform/backend/sdl/sdl_device.h"

#include "platform/core/log.h"

#include <SDL.h>

#include <string>

namespace engine::sdl {

// Zero and negative rates both become 0, the value that means no request.
void SdlDevice::setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 0; }

void SdlDevice::setSleepTimeout(SleepTimeout timeout) {
    if (timeout == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::setOrientation(ScreenOrientation orientation) {
    if (!window_ || orientation == ScreenOrientation::AutoRotation) return;
    const bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    int w = 0, h = 0;
    // A window at least as wide as high counts as landscape. Asked for portrait, a 1280 by 720
    // window becomes 720 by 1280; one already the right way round is left alone.
    SDL_GetWindowSize(window_, &w, &h);
    // The window turns as a phone would: its sides swap, and the game sees a resize.
    if (landscape == (w >= h)) return;
    SDL_SetWindowSize(window_, h, w);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    log::info(std::string("window turned to ") + (landscape ? "landscape" : "portrait"));
}

bool SdlDevice::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::warning("refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    // A string_view need not end in a zero byte, which SDL's C interface relies on, so the text is
    // copied first.
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        log::warning("could not open " + text + ": " + SDL_GetError());
        return false;
    }
    log::info("opened " + text);
    return true;
}

void SdlDevice::vibrate() {
    if (!vibrationNoted_) log::info("vibration asked for: a desktop has none");
    vibrationNoted_ = true;
}

} // namespace engine::sdl
