// Building blocks of the game's screens: one palette, and canvases, panels, labels, buttons, the coin
// balance and the loading overlay built the same way on every screen. Sizes are canvas units of a
// 1080 by 1920 portrait screen; positions are element centres measured from the parent's centre.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <string>

namespace content::kit {

namespace palette {
inline constexpr engine::Color background = engine::Color::hex(0x16233F);
inline constexpr engine::Color sky = engine::Color::hex(0x24406E);
inline constexpr engine::Color panel = engine::Color::hex(0x2B3F66);
inline constexpr engine::Color dim = engine::Color::hex(0x000000, 0.6f);
inline constexpr engine::Color primary = engine::Color::hex(0xFF8A3D);
inline constexpr engine::Color secondary = engine::Color::hex(0x2FB5A8);
inline constexpr engine::Color neutral = engine::Color::hex(0x4A6194);
inline constexpr engine::Color danger = engine::Color::hex(0xD9534F);
inline constexpr engine::Color text = engine::Color::white();
inline constexpr engine::Color softText = engine::Color::hex(0xC9D6EE);
inline constexpr engine::Color coin = engine::Color::hex(0xFFC83D);
inline constexpr engine::Color coinEdge = engine::Color::hex(0xC98A12);
inline constexpr engine::Color track = engine::Color::hex(0x0E1730);
// Behind a label over the 3D scene, so it reads on grass, trees and roofs alike.
inline constexpr engine::Color caption = engine::Color::hex(0x16233F, 0.55f);
} // namespace palette

inline constexpr float kButtonHeight = 150;
inline constexpr int kTitleSize = 120;
inline constexpr int kHeadingSize = 80;
inline constexpr int kButtonTextSize = 56;
inline constexpr int kBodySize = 44;

engine::Object& canvas(engine::World& world, std::string name, int sortOrder = 0);
// A plain element with a rectangle and nothing drawn.
engine::Object& element(engine::World& world, std::string name, engine::Object& parent, engine::Vec2 centre,
                        engine::Vec2 size);
// Fills its parent with a colour that catches pointers, so nothing behind it can be pressed.
engine::Object& panel(engine::World& world, std::string name, engine::Object& parent, engine::Color color);
// A rounded coloured box.
engine::Object& card(engine::World& world, std::string name, engine::Object& parent, engine::Vec2 centre,
                     engine::Vec2 size, engine::Color color);
engine::ui::Text& label(engine::World& world, std::string name, engine::Object& parent, std::string text,
                        engine::Vec2 centre, engine::Vec2 size, int fontSize, bool bold = false,
                        engine::Color color = palette::text);
// A rounded button with a centred caption in its child "Label".
engine::ui::Button& button(engine::World& world, std::string name, engine::Object& parent,
                           std::string caption, engine::Vec2 centre, engine::Vec2 size, engine::Color color);

// Calls target.method() on a click, for as long as the target lives.
template <class C> void onClick(engine::ui::Button& button, C& target, void (C::*method)()) {
    button.addListener(target, [t = &target, method] { (t->*method)(); });
}

// A coin icon followed by the balance; returns the balance label.
engine::ui::Text& coinBalance(engine::World& world, std::string name, engine::Object& parent,
                              engine::Vec2 centre);
// A slider shown as a bar: a dark track and a fill that grows with the value (0..1).
engine::ui::Slider& progressBar(engine::World& world, std::string name, engine::Object& parent,
                                engine::Vec2 centre, engine::Vec2 size);

struct LoadingOverlay {
    engine::Object& root;
    engine::ui::Slider& bar;
};
// A full-screen dimmed overlay with "Loading..." and a bar, hidden unless `shown`. The bar fills over
// `fillSeconds` each time the overlay is shown, unless 0 (then its owner drives it).
LoadingOverlay loadingOverlay(engine::World& world, std::string name, engine::Object& parent,
                              float fillSeconds, bool shown = false);

} // namespace content::kit
