// The interface as laid out on one screen: every shown button, label and image with its rectangle in
// pixels, whether a pointer at a button's centre reaches that button (nothing drawn over it catches
// the pointer first), and, where the front end measured them, the rectangles its labels' letters
// cover. Written beside screenshots, so a test can tell that nothing lies off the screen, no two
// buttons a player can reach overlap and no text spills out of its place.
#pragma once

#include "platform/ui/draw_list.h"
#include "platform/ui/rect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

struct LaidOut {
    enum class Kind { Button, Text, Image };
    Kind kind = Kind::Image;
    std::string path;
    Rect rect;
    bool reachable = false;  // buttons
    std::optional<Rect> ink; // labels, when measured
    std::string text;        // labels
    std::string button;      // labels and images inside a button: its path
};

// The rectangle the letters of a label cover, in pixels; none when it draws nothing.
using InkMeasure = std::function<std::optional<Rect>(const DrawItem&)>;

std::vector<LaidOut> layoutOf(const World& world, Vec2 screenSize, const InkMeasure& ink = {});
// {"screen":[w,h],"items":[{"kind":"button","path":...,"rect":[x0,y0,x1,y1],...}]}
std::string layoutJson(const std::vector<LaidOut>& items, Vec2 screenSize);

} // namespace engine::ui
