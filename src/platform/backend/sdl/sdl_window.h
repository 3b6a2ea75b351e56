// The game's window: SDL2 video, a portrait 9:16 resizable high-DPI window and an OpenGL 3.3 core
// context (GLES 3.0 where desktop GL is not offered), with vsync where the driver has it.
#pragma once

#include "platform/core/math.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine::sdl {

struct WindowSettings {
    std::string title = "Hangarix";
    Vec2 size;        // in screen points; zero: portrait 9:16 fitted to the display
    bool vsync = true;
};

class Window {
public:
    // Null with `error` set when there is no display or no usable GL context.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // The drawable's size in pixels (larger than the window's points on high-DPI screens).
    Vec2 pixelSize() const;
    // Pixels per window point, for mouse positions.
    Vec2 pixelsPerPoint() const;
    bool gles() const { return gles_; }
    bool vsync() const { return vsync_; }
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
};

// Whether SDL's video can start here, and if not, the one line that says why and what to do.
bool videoAvailable(std::string& message);

} // namespace engine::sdl
