// What the interface shows in one frame, taken from the world for a renderer: rectangles (plain,
// rounded, sprites, fills) and labels, back to front. Plain values in pixels with the origin at the
// bottom left; a renderer lays the labels out with its own glyphs and finds the sprites by name.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"

#include <string>
#include <vector>

namespace engine::render {

enum class TextAlignX { Left, Centre, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextBox {
    Vec2 min, max; // pixels, origin bottom left
    TextAlignX alignX = TextAlignX::Centre;
    TextAlignY alignY = TextAlignY::Middle;
};

struct InterfaceRect {
    Vec2 min, max;
    Color color;
    float radius = 0;    // corner radius in pixels
    std::string sprite;  // assets/sprites/NAME.png; empty: the colour alone
    Vec2 uvMin{0, 0}, uvMax{1, 1}; // the part of the sprite shown, v down
    // Radial fill: only the part swept from the origin (0 bottom, 1 right, 2 top, 3 left) shows.
    bool radial = false;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool clockwise = true;
};

struct InterfaceLabel {
    std::string text; // UTF-8, never empty
    float pixelSize = 0;
    bool bold = false;
    int face = 0; // ui::FontFace: 0 body, 1 display, 2 icons
    TextBox box;
    Color color;
};

struct InterfaceItem {
    enum class Kind { Rect, Label };
    Kind kind = Kind::Rect;
    InterfaceRect rect;   // when kind is Rect
    InterfaceLabel label; // when kind is Label
};

struct InterfaceFrame {
    std::vector<InterfaceItem> items; // in drawing order
    void clear() { items.clear(); }
};

} // namespace engine::render
