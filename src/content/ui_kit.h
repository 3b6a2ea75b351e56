// Building blocks of the game's screens: one palette, two fonts and an icon font, and canvases, panels,
// labels, buttons, switches, badges, the coin balance and the loading overlay built the same way on
// every screen. Sizes are canvas units of a 1080 by 1920 portrait layout; positions are element centres
// measured from the parent's centre. A canvas always holds that whole layout (it expands on other
// shapes), and `pin` moves an element to the screen edge it belongs to, so the spare length of a tall
// phone or a tablet goes between the edges and the middle.
#pragma once

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <string>

namespace menus {
class SwitchLook;
}

namespace content::kit {

namespace palette {
inline constexpr engine::Color background = engine::Color::hex(0x16233F);
inline constexpr engine::Color sky = engine::Color::hex(0x24406E);
inline constexpr engine::Color panel = engine::Color::hex(0x2B3F66);
inline constexpr engine::Color panelBody = engine::Color::hex(0xF4F1EA);
inline constexpr engine::Color dim = engine::Color::hex(0x000000, 0.6f);
inline constexpr engine::Color primary = engine::Color::hex(0xFF8A3D);
inline constexpr engine::Color secondary = engine::Color::hex(0x2FB5A8);
inline constexpr engine::Color neutral = engine::Color::hex(0x4A6194);
inline constexpr engine::Color danger = engine::Color::hex(0xD9534F);
inline constexpr engine::Color success = engine::Color::hex(0x4CBB5E);
inline constexpr engine::Color text = engine::Color::white();
inline constexpr engine::Color darkText = engine::Color::hex(0x2B3F66);
inline constexpr engine::Color softText = engine::Color::hex(0xC9D6EE);
inline constexpr engine::Color coin = engine::Color::hex(0xFFC83D);
inline constexpr engine::Color coinEdge = engine::Color::hex(0xC98A12);
inline constexpr engine::Color track = engine::Color::hex(0x0E1730);
inline constexpr engine::Color off = engine::Color::hex(0x8A94A8);
// Behind a label over the 3D scene, so it reads on grass, trees and roofs alike.
inline constexpr engine::Color caption = engine::Color::hex(0x16233F, 0.55f);
} // namespace palette

// Pictures of the icon font (Material Icons), as UTF-8 text for a label drawn in FontFace::Icons.
namespace icon {
inline constexpr const char* pause = "\uE034";
inline constexpr const char* play = "\uE037";
inline constexpr const char* home = "\uE88A";
inline constexpr const char* retry = "\uE5D5";
inline constexpr const char* settings = "\uE8B8";
inline constexpr const char* soundOn = "\uE050";
inline constexpr const char* soundOff = "\uE04F";
inline constexpr const char* musicOn = "\uE405";
inline constexpr const char* musicOff = "\uE440";
inline constexpr const char* vibration = "\uE62D";
inline constexpr const char* shop = "\uE8CC";
inline constexpr const char* store = "\uEA12";
inline constexpr const char* coins = "\uE263";
inline constexpr const char* hammer = "\uE90E";
inline constexpr const char* hurdles = "\uF1F6";
inline constexpr const char* helicopter = "\uE539";
inline constexpr const char* hint = "\uE0F0";
inline constexpr const char* video = "\uF06A";
inline constexpr const char* close = "\uE5CD";
inline constexpr const char* back = "\uE5C4";
inline constexpr const char* lock = "\uE897";
inline constexpr const char* check = "\uE5CA";
inline constexpr const char* star = "\uE838";
inline constexpr const char* gift = "\uE8F6";
inline constexpr const char* more = "\uE5C3";
inline constexpr const char* exit = "\uE879";
inline constexpr const char* trophy = "\uEA23";
inline constexpr const char* levels = "\uE9B0";
inline constexpr const char* touch = "\uE913";
inline constexpr const char* add = "\uE145";
inline constexpr const char* plane = "\uE195";
inline constexpr const char* bug = "\uE868";
} // namespace icon

inline constexpr float kButtonHeight = 150;
inline constexpr int kTitleSize = 120;
inline constexpr int kHeadingSize = 80;
inline constexpr int kButtonTextSize = 56;
inline constexpr int kBodySize = 44;
// The bottom strip every screen leaves to the banner advert, and the gap kept from the screen's edges.
inline constexpr float kBannerStrip = 170;
inline constexpr float kEdgeMargin = 24;

// The edge of the screen an element keeps its distance to.
enum class Edge { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Left, Right };
// Anchors the element to that edge of its parent, keeping where a 1080 by 1920 layout puts it: on a
// taller or wider screen it stays as far from that edge as it is there.
void pin(engine::Object& element, Edge edge);

engine::Object& canvas(engine::World& world, std::string name, int sortOrder = 0);
// A plain element with a rectangle and nothing drawn.
engine::Object& element(engine::World& world, std::string name, engine::Object& parent, engine::Vec2 centre,
                        engine::Vec2 size);
// Fills its parent with a colour that catches pointers, so nothing behind it can be pressed.
engine::Object& panel(engine::World& world, std::string name, engine::Object& parent, engine::Color color);
// A rounded coloured box.
engine::Object& card(engine::World& world, std::string name, engine::Object& parent, engine::Vec2 centre,
                     engine::Vec2 size, engine::Color color);
// Bold labels are drawn in the display font (titles, captions, numbers), the others in the body font.
engine::ui::Text& label(engine::World& world, std::string name, engine::Object& parent, std::string text,
                        engine::Vec2 centre, engine::Vec2 size, int fontSize, bool bold = false,
                        engine::Color color = palette::text);
// One picture of the icon font, `size` units high.
engine::ui::Text& iconLabel(engine::World& world, std::string name, engine::Object& parent, const char* glyph,
                            engine::Vec2 centre, float size, engine::Color color = palette::text);
// A raised rounded button with a centred caption in its child "Label": it sinks while pressed, springs
// back with a little punch and clicks.
engine::ui::Button& button(engine::World& world, std::string name, engine::Object& parent,
                           std::string caption, engine::Vec2 centre, engine::Vec2 size, engine::Color color);
// The same button with a picture in its child "Icon": beside the caption on a wide button, above it on
// a squarish one, alone when the caption is empty.
engine::ui::Button& iconButton(engine::World& world, std::string name, engine::Object& parent,
                               const char* glyph, std::string caption, engine::Vec2 centre, engine::Vec2 size,
                               engine::Color color);
// A count in a round badge on the button's top right corner, half outside it, so it never covers the
// caption; returns the count's label.
engine::ui::Text& badge(engine::World& world, engine::ui::Button& button, std::string count,
                        engine::Color color = palette::primary);

// Calls target.method() on a click, for as long as the target lives.
template <class C> void onClick(engine::ui::Button& button, C& target, void (C::*method)()) {
    button.addListener(target, [t = &target, method] { (t->*method)(); });
}
// Hides the object on a click.
void hidesOnClick(engine::ui::Button& button, engine::Object& shown);

// A panel in the game's one frame style: a dimmed backdrop, a light card ("Box") with a coloured title
// bar, and unless `closable` is false a round close button on the bar ("Box/Close") that hides the
// panel (more listeners may be added). Hidden until shown. Content goes into `box`, measured from its
// centre; the bar takes its top kTitleBar units. Text on the card reads in palette::darkText.
struct Dialog {
    engine::Object& root;
    engine::Object& box;
    engine::ui::Text& title;
    engine::ui::Button* close; // none when not closable
};
inline constexpr float kTitleBar = 150;
Dialog dialog(engine::World& world, std::string name, engine::Object& parent, engine::Vec2 size, std::string title,
              engine::Color bar = palette::primary, bool closable = true);

// A settings row: an icon and a caption on the left, a switch on the right that shows on (coloured
// track, knob right, "ON") and off (grey, knob left, "OFF") unmistakably. The whole row is the button.
struct SwitchRow {
    engine::ui::Button& button;
    menus::SwitchLook& look;
};
SwitchRow switchRow(engine::World& world, std::string name, engine::Object& parent, const char* onGlyph,
                    const char* offGlyph, std::string caption, engine::Vec2 centre, float width);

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
