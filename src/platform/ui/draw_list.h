// What the interface shows, in drawing order: canvases by sort order (ties in hierarchy order), and
// inside a canvas depth first, a parent before its children and later siblings on top. Only shown
// objects and enabled graphics are listed. Pointer hit tests walk the same list from the top.
#pragma once

#include "platform/core/color.h"
#include "platform/ui/rect.h"

#include <vector>

namespace engine {
class World;
class Object;
} // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class Text;
class Selectable;

struct DrawItem {
    const Graphic* graphic = nullptr;
    // The same graphic as the kind the renderer draws: one of these is set.
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Canvas* canvas = nullptr;
    Rect rect;   // screen pixels, origin bottom left
    Vec2 scale;  // pixels per canvas unit: font sizes and corner radii are in canvas units
    Color color; // the graphic's colour times the tint of the button or slider it shows
};

std::vector<DrawItem> buildDrawList(const World& world, Vec2 screenSize);
// The same into `out`, whose memory is kept from call to call.
void buildDrawList(const World& world, Vec2 screenSize, std::vector<DrawItem>& out);

// The topmost raycast target under a screen point, or null.
const Graphic* raycast(const World& world, Vec2 screenSize, Vec2 point);
// What a pointer that lands on that object operates: the nearest enabled button or slider on it or
// above it in the hierarchy, whether interactable or not.
Selectable* selectableFor(const Object& object);

} // namespace engine::ui
