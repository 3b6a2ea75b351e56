/*
 * Brings up SDL's video, then a window, then an OpenGL context, and hands back one object that
 * owns the last two. The environment is checked before SDL is touched, and when a display, window
 * or context cannot be had, open returns null with the reason in its error text. Afterwards the
 * object tells the drawable's size and how window points scale to pixels.
 */
#include "platform/backend/sdl/sdl_window.h"

#include "platform/backend/gl/gl.h"
#include "platform/core/log.h"

#include <cmath>
#include <cstdlib>

namespace engine::sdl {
namespace {

Vec2 portraitSize() {
    // These numbers stand when SDL reports neither the usable area nor the full bounds.
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    // Nine by sixteen, as tall as the desktop comfortably allows.
    float h = float(usable.h) * 0.9f;
    // A 2560 by 1440 desktop gives 1296, capped to 1280, and so a window of 720 by 1280. One as
    // tall but only 600 wide is narrowed to 540, and the height follows as 960.
    if (h > 1280) h = 1280;
    float w = h * 9.0f / 16.0f;
    if (w > float(usable.w) * 0.9f) {
        w = float(usable.w) * 0.9f;
        h = w * 16.0f / 9.0f;
    }
    return {std::floor(w), std::floor(h)};
}

// SDL keeps these attributes globally and reads them when a context is created, so each try sets
// all three again; the ES try would otherwise inherit the desktop version.
bool tryContext(SDL_Window* window, bool gles, SDL_GLContext& out) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    out = SDL_GL_CreateContext(window);
    return out != nullptr;
}

} // namespace

bool videoAvailable(std::string& message) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as absent.
    const bool hasX = display && *display, hasWayland = wayland && *wayland;
    const std::string hint = ": play on a desktop, or run `xvfb-run ./run play`";
    // Without a display SDL would fall back to an invisible window; a player should hear why instead.
    if (!hasX && !hasWayland && !(chosen && *chosen)) {
        message = "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + hint;
        return false;
    }
    // Only X: do not let SDL try Wayland first and print its own complaints.
    if (hasX && !hasWayland && !(chosen && *chosen)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    message = std::string("cannot open the display (") + SDL_GetError() + ")" + hint;
    return false;
}

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    if (!videoAvailable(error)) return nullptr;
    // The renderer draws into its own multisampled buffer, so the window needs none.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Set before SDL_CreateWindow, which picks the window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Vec2 size = settings.size.x > 0 ? settings.size : portraitSize();
    // The constructor is private, so make_unique cannot be used. From here on an early return lets
    // the destructor free whatever was made.
    auto w = std::unique_ptr<Window>(new Window());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x),
                                  int(size.y), flags);
    if (!w->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    if (tryContext(w->window_, false, w->context_)) {
        w->gles_ = false;
    } else if (tryContext(w->window_, true, w->context_)) {
        w->gles_ = true;
    } else {
        error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval and glGetString below act on the current context.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Adaptive vsync first (a late frame is shown at once), then plain vsync.
    w->vsync_ = settings.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    log::info(std::string("window: ") + (w->gles_ ? "OpenGL ES " : "OpenGL ") +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + (w->vsync_ ? ", vsync" : ", no vsync"));
    return w;
}

// The context goes before the window it draws to; either may be null when open gave up early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vec2 Window::pixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window without area would divide by zero, so it counts as one to one. Otherwise 1440
    // pixels across 720 points give 2.
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {float(pw) / float(ww), float(ph) / float(wh)};
}

} // namespace engine::sdl
