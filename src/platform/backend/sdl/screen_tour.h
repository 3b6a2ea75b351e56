// A walk through a game's screens for screenshot tests: a file of stops, one a line, `SCENE PATH FILE`
// (PATH `-` for the scene as it opens), or `store KEY INT` to write a stored value before the next stop,
// or `wait S` to let the next stop run S seconds more before its picture (a banner that comes late).
// At each stop the window opens the scene by name (unless it is the active one already and no value
// was written for the stop), shows the object at PATH with its parents, lets the interface settle,
// saves FILE (a PNG) and beside it FILE with ".json" for ".png": the laid-out interface
// (ui/layout_report.h) with the ink of every label; then it hides again what it showed. The game is then closed.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace engine::gl {
class Renderer;
}

namespace engine::sdl {

class ScreenTour {
public:
    // Empty with `error` set when the file cannot be read or a line is not a stop.
    static bool load(const std::filesystem::path& file, ScreenTour& out, std::string& error);

    // After each drawn frame, before the swap; false once every stop is saved.
    bool afterFrame(Engine& engine, gl::Renderer& renderer, Vec2 screen);

private:
    struct Stop {
        std::string scene, path;
        std::filesystem::path file;
        std::vector<std::pair<std::string, int>> store; // written before it
        int extraFrames = 0;
    };
    void begin(Engine& engine);
    std::vector<Stop> stops_;
    size_t next_ = 0;
    int framesLeft_ = -1; // until the current stop's picture; -1 before it began
    int framesTotal_ = 0;
    std::vector<ObjectRef> shown_; // what the stop showed, hidden again after its picture
};

} // namespace engine::sdl
