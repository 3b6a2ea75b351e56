/*
 * Assembles the menus' widgets from a few small builders: element makes a placed rectangle, card,
 * panel and label add an image or text to one, and buttons, dialogs, switch rows and bars are put
 * together from those. Centres are offsets from the parent's middle, in units of the 1080 by 1920
 * layout that canvas sets up. Decorations laid over a clickable face are passed through quiet so
 * that their images do not take its clicks. Builders return the component or parts a caller goes
 * on to change, such as a text, a slider or a dialog's close button.
 */
#include "content/ui_kit.h"

#include "content/button_feel.h"
#include "content/loading_bar_fill.h"
#include "menus/switch_look.h"
#include "platform/core/engine.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace content::kit {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::World;
namespace ui = engine::ui;

namespace {

// The darker edge under a raised face.
Color shade(Color c, float k = 0.72f) {
    // Scales the channels towards black and keeps the alpha, so a translucent face gets an equally
    // translucent edge.
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Moves each channel the share k of its way to 1, so it cannot overshoot for k up to 1: 0.5 with k
// 0.12 becomes 0.56.
Color lighten(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

ui::Image& quiet(ui::Image& image) {
    image.raycastTarget = false;
    return image;
}

// A button face without a caption: raised edge, a soft highlight on its upper half, the press feel.
ui::Button& buttonFace(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size, Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& image = o.addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = std::min(size.x, size.y) * 0.3f;
    image.shadowColor = shade(color);
    // The raised edge is 7% of the height, held between 5 and 12 units: a height of 140 gives 9.8,
    // 40 gives 5 and 200 gives 12.
    image.shadowOffset = {0, -std::clamp(size.y * 0.07f, 5.0f, 12.0f)};
    const Vec2 gloss{size.x - 24, size.y * 0.34f};
    // The highlight's top stays 12 below the button's top: at a height of 140 it is 47.6 high and
    // centred 34.2 up.
    Object& shine = element(world, "Shine", o, {0, size.y * 0.5f - 12 - gloss.y * 0.5f}, gloss);
    auto& highlight = quiet(shine.addComponent<ui::Image>());
    highlight.color = lighten(color, 0.12f);
    highlight.cornerRadius = std::min(gloss.x, gloss.y) * 0.5f;
    auto& b = o.addComponent<ui::Button>();
    b.targetGraphic = &image;
    auto& feel = o.addComponent<ButtonFeel>();
    feel.button = &b;
    // wire() takes no arguments, so the button has to be set before it.
    feel.wire();
    return b;
}

// Buttons of at least the standard height share one text size; lower ones get 40% of their height,
// so 80 gives 32.
int captionSize(Vec2 size) {
    return size.y >= kButtonHeight ? kButtonTextSize : int(size.y * 0.4f);
}

} // namespace

// Moves the anchor from the parent's middle to an edge or corner without moving the element in the
// reference layout. It expects centre anchors and a parent that fills the canvas, and must run
// once per element: a second call would shift the position again.
void pin(Object& o, Edge edge) {
    auto* rt = o.getComponent<ui::RectTransform>();
    if (!rt) return;
    float x = 0.5f, y = 0.5f;
    switch (edge) {
    case Edge::Top: y = 1; break;
    case Edge::Bottom: y = 0; break;
    case Edge::TopLeft: x = 0, y = 1; break;
    case Edge::TopRight: x = 1, y = 1; break;
    case Edge::BottomLeft: x = 0, y = 0; break;
    case Edge::BottomRight: x = 1, y = 0; break;
    case Edge::Left: x = 0; break;
    case Edge::Right: x = 1; break;
    }
    rt->anchorMin = rt->anchorMax = {x, y};
    // Takes off the distance from the middle to the new anchor. For TopRight that is (540, 960),
    // so an element at (440, 860) ends up at (-100, -100) from the corner.
    rt->anchoredPosition -= Vec2{1080.0f * (x - 0.5f), 1920.0f * (y - 0.5f)};
}

Object& canvas(World& world, std::string name, int sortOrder) {
    Object& o = world.createObject(std::move(name));
    auto& c = o.addComponent<ui::Canvas>();
    c.referenceResolution = {1080, 1920};
    c.expand = true; // the whole layout on any shape; anchored elements take the spare length
    c.sortOrder = sortOrder;
    // The clicks of its buttons.
    auto& sound = o.addComponent<engine::AudioSource>();
    sound.clip = world.engine().system<engine::AudioSystem>().loadClip(world.engine().assetPath("audio/click.wav").string());
    sound.volume = 0.8f;
    return o;
}

Object& element(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
}

Object& panel(World& world, std::string name, Object& parent, Color color) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.addComponent<ui::RectTransform>().stretchToParent();
    o.addComponent<ui::Image>().color = color;
    return o;
}

// The result has both an Image and a RectTransform, which is why callers here use getComponent on
// it without a null check.
Object& card(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size, Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& image = o.addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = 36;
    return o;
}

ui::Text& label(World& world, std::string name, Object& parent, std::string text, Vec2 centre, Vec2 size,
                int fontSize, bool bold, Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.bold = bold;
    // Bold also changes the typeface, not just the weight.
    t.face = bold ? ui::FontFace::Display : ui::FontFace::Body;
    t.color = color;
    return t;
}

ui::Text& iconLabel(World& world, std::string name, Object& parent, const char* glyph, Vec2 centre, float size,
                    Color color) {
    ui::Text& t = label(world, std::move(name), parent, glyph, centre, {size * 1.2f, size * 1.2f}, int(size), false, color);
    // Set after label(), which has already chosen the body face; the glyph is meant for the icon
    // font.
    t.face = ui::FontFace::Icons;
    return t;
}

ui::Button& button(World& world, std::string name, Object& parent, std::string caption, Vec2 centre, Vec2 size,
                   Color color) {
    ui::Button& b = buttonFace(world, std::move(name), parent, centre, size, color);
    Object& text = label(world, "Label", b.object(), std::move(caption), {}, size, captionSize(size), true).object();
    // Stretched so that the caption's box follows the button if it is resized later; the size
    // passed above does not stay in force.
    text.getComponent<ui::RectTransform>()->stretchToParent();
    return b;
}

ui::Button& iconButton(World& world, std::string name, Object& parent, const char* glyph, std::string caption,
                       Vec2 centre, Vec2 size, Color color) {
    ui::Button& b = buttonFace(world, std::move(name), parent, centre, size, color);
    Object& o = b.object();
    if (caption.empty()) {
        iconLabel(world, "Icon", o, glyph, {}, std::min(size.x, size.y) * 0.62f);
        return b;
    }
    if (size.x >= size.y * 1.8f) {
        // Wide: the picture on the left, the caption in the middle, clear of it.
        const float iconSize = size.y * 0.5f;
        const float iconX = -size.x * 0.5f + size.y * 0.55f;
        iconLabel(world, "Icon", o, glyph, {iconX, 0}, iconSize);
        // Distance from the button's middle to the picture's right side, with a gap of 0.2 of the
        // icon. It works out as half the width minus 0.9 of the height, so the 1.8 limit above
        // keeps it from going negative.
        const float clear = -(iconX + iconSize * 0.7f);
        // Comes down to a width of at least four times the height. A 600 by 140 button has clear
        // 174 and centres a caption 348 wide; a 400 by 140 one has clear 74 and takes the other
        // branch.
        if (2 * clear >= size.x * 0.55f) {
            label(world, "Label", o, std::move(caption), {0, 0}, {2 * clear, size.y * 0.6f}, captionSize(size), true);
        } else {
            // Too short to centre the caption clear of the picture: it takes the rest of the button.
            const float right = size.x * 0.5f - 20;
            // For 400 by 140 the caption runs from -74 to 180: centre 53, width 254.
            label(world, "Label", o, std::move(caption), {(right - clear) * 0.5f, 0}, {right + clear, size.y * 0.6f},
                  captionSize(size), true);
        }
    } else {
        // Squarish: the picture above, the caption along the bottom.
        const float iconSize = size.y * 0.44f;
        // On a 200 by 200 button the picture covers -18 to 70 and the caption -90 to -30, so they
        // stay apart.
        iconLabel(world, "Icon", o, glyph, {0, size.y * 0.13f}, iconSize);
        label(world, "Label", o, std::move(caption), {0, -size.y * 0.3f}, {size.x - 16, size.y * 0.3f},
              int(std::min(size.y * 0.2f, size.x * 0.16f)), true);
    }
    return b;
}

ui::Text& badge(World& world, ui::Button& button, std::string count, Color color) {
    auto* rt = button.object().getComponent<ui::RectTransform>();
    // Read from sizeDelta, which equals the button's size just while its anchors are not
    // stretched.
    const Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    // Half the shorter side, within 56 to 84: a button 140 high gets a badge of 70.
    const float d = std::clamp(std::min(size.x, size.y) * 0.5f, 56.0f, 84.0f);
    // Over the corner and mostly above the top edge, where no caption ever is.
    Object& o = card(world, "Badge", button.object(), {size.x * 0.5f - d * 0.2f, size.y * 0.5f + d * 0.1f}, {d, d}, color);
    auto& image = quiet(*o.getComponent<ui::Image>());
    image.cornerRadius = d * 0.5f;
    image.shadowColor = Color::hex(0x000000, 0.3f);
    image.shadowOffset = {0, -4};
    return label(world, "Count", o, std::move(count), {}, {d, d}, int(d * 0.55f), true);
}

void hidesOnClick(ui::Button& button, Object& shown) {
    // Holds an ObjectRef rather than the reference, so a click after the object is gone finds it
    // empty and does nothing.
    button.addListener([o = engine::ObjectRef(&shown)] {
        if (o) o->setActive(false);
    });
}

// The dimmed root fills the parent and holds the box, so showing or hiding the root switches the
// whole dialog. It is returned hidden, and its close pointer is null when the dialog is not
// closable.
Dialog dialog(World& world, std::string name, Object& parent, Vec2 size, std::string title, Color bar,
              bool closable) {
    Object& root = panel(world, std::move(name), parent, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, size, palette::panelBody);
    auto& frame = *box.getComponent<ui::Image>();
    frame.cornerRadius = 44;
    frame.shadowColor = Color::hex(0x000000, 0.35f);
    frame.shadowOffset = {0, -16};
    Object& head = card(world, "TitleBar", box, {0, size.y * 0.5f - kTitleBar * 0.5f}, {size.x, kTitleBar}, bar);
    auto& headImage = quiet(*head.getComponent<ui::Image>());
    headImage.cornerRadius = 44;
    // Square the bar's lower corners where it meets the body.
    Object& join = card(world, "Join", head, {0, -kTitleBar * 0.25f}, {size.x, kTitleBar * 0.5f}, bar);
    quiet(*join.getComponent<ui::Image>()).cornerRadius = 0;
    // The title leaves 130 free on each side. The close button reaches 112 in from the right edge,
    // so the two do not meet.
    ui::Text& heading = label(world, "Title", box, std::move(title), head.getComponent<ui::RectTransform>()->anchoredPosition,
                              {size.x - 260, kTitleBar}, 68, true);
    ui::Button* close = nullptr;
    if (closable) {
        close = &iconButton(world, "Close", box, icon::close, "", {size.x * 0.5f - 62, size.y * 0.5f - kTitleBar * 0.5f},
                            {100, 100}, palette::danger);
        hidesOnClick(*close, root);
    }
    root.setActive(false);
    return {root, box, heading, close};
}

// The whole row is the button, so a tap beside the switch counts too. The width has to be well
// over 420, since the caption gets what is left after that.
SwitchRow switchRow(World& world, std::string name, Object& parent, const char* onGlyph, const char* offGlyph,
                    std::string caption, Vec2 centre, float width) {
    const float height = 140;
    Object& row = card(world, std::move(name), parent, centre, {width, height}, Color::hex(0xFFFFFF));
    auto& rowImage = *row.getComponent<ui::Image>();
    rowImage.cornerRadius = 36;
    rowImage.shadowColor = Color::hex(0xD8D2C4);
    rowImage.shadowOffset = {0, -8};
    auto& b = row.addComponent<ui::Button>();
    b.targetGraphic = &rowImage;
    auto& feel = row.addComponent<ButtonFeel>();
    feel.button = &b;
    feel.wire();

    const float left = -width * 0.5f;
    ui::Text& picture = iconLabel(world, "Icon", row, onGlyph, {left + 80, 0}, 70, palette::darkText);
    // Starts 150 from the row's left side: in a row 900 wide it runs from -300 to 180, while the
    // switch begins at 230.
    ui::Text& text = label(world, "Label", row, std::move(caption), {left + 150 + (width - 420) * 0.5f, 0},
                           {width - 420, height}, 52, true, palette::darkText);
    text.horizontalAlign = ui::HorizontalAlign::Left;

    const Vec2 trackSize{190, 86};
    Object& track = card(world, "Switch", row, {width * 0.5f - trackSize.x * 0.5f - 30, 0}, trackSize, palette::off);
    auto& trackImage = quiet(*track.getComponent<ui::Image>());
    trackImage.cornerRadius = trackSize.y * 0.5f;
    ui::Text& state = label(world, "State", track, "OFF", {}, {110, trackSize.y}, 34, true);
    Object& knob = card(world, "Knob", track, {}, {trackSize.y - 14, trackSize.y - 14}, Color::hex(0xFFFFFF));
    auto& knobImage = quiet(*knob.getComponent<ui::Image>());
    knobImage.cornerRadius = (trackSize.y - 14) * 0.5f;
    knobImage.shadowColor = Color::hex(0x000000, 0.25f);
    knobImage.shadowOffset = {0, -4};

    auto& look = row.addComponent<menus::SwitchLook>();
    look.track = &trackImage;
    look.knob = knob.getComponent<ui::RectTransform>();
    look.state = &state;
    look.picture = &picture;
    look.onGlyph = onGlyph;
    look.offGlyph = offGlyph;
    look.onColor = palette::success;
    look.offColor = palette::off;
    // How far the knob moves from the middle: (190 - 86) / 2 = 52. With its half size of 36 it
    // ends at 88 of 95, the same 7 units of rim as above and below.
    look.knobTravel = (trackSize.x - trackSize.y) * 0.5f;
    // Called once all fields are set. The row starts with its on look, and the returned look lets
    // the caller show another state.
    look.show(true);
    return {b, look};
}

ui::Text& coinBalance(World& world, std::string name, Object& parent, Vec2 centre) {
    Object& root = card(world, std::move(name), parent, centre, {360, 110}, palette::track);
    auto& back = *root.getComponent<ui::Image>();
    back.cornerRadius = 55;
    back.color = Color::hex(0x0E1730, 0.75f);
    Object& edge = element(world, "Coin", root, {-125, 0}, {92, 92});
    auto& rim = edge.addComponent<ui::Image>();
    rim.color = palette::coin;
    rim.cornerRadius = 46;
    rim.shadowColor = palette::coinEdge;
    rim.shadowOffset = {0, -6};
    iconLabel(world, "Mark", edge, icon::coins, {}, 72, palette::coinEdge);
    ui::Text& amount = label(world, "Amount", root, "0", {45, 0}, {220, 100}, 60, true, palette::coin);
    // Digits grow to the right from -65, so a longer amount does not run into the coin, which ends
    // at -79.
    amount.horizontalAlign = ui::HorizontalAlign::Left;
    return amount;
}

ui::Slider& progressBar(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& track = o.addComponent<ui::Image>();
    track.color = palette::track;
    track.cornerRadius = size.y * 0.5f;
    track.raycastTarget = false; // a progress bar is not dragged
    auto& slider = o.addComponent<ui::Slider>();
    slider.interactable = false;
    // Leaves 8 units of track visible all round the fill.
    Object& area = element(world, "FillArea", o, {}, {size.x - 16, size.y - 16});
    Object& fill = world.createObject("Fill", &area.transform());
    auto& rt = fill.addComponent<ui::RectTransform>();
    rt.stretchToParent();
    auto& fillImage = fill.addComponent<ui::Image>();
    fillImage.color = palette::coin;
    fillImage.cornerRadius = (size.y - 16) * 0.5f;
    fillImage.raycastTarget = false;
    // Set before the first value, so that the slider already has its fill when it goes to 0.
    slider.fillRect = &rt;
    slider.setValue(0);
    return slider;
}

// With a positive fillSeconds a filler component is given the bar and the time; with 0 or less
// none is added, and moving the bar through the returned slider is up to the caller.
LoadingOverlay loadingOverlay(World& world, std::string name, Object& parent, float fillSeconds, bool shown) {
    Object& root = panel(world, std::move(name), parent, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, {860, 420}, palette::panel);
    box.getComponent<ui::Image>()->shadowColor = Color::hex(0x000000, 0.35f);
    label(world, "Title", box, "Loading...", {0, 80}, {760, 120}, kHeadingSize, true);
    ui::Slider& bar = progressBar(world, "Bar", box, {0, -70}, {720, 70});
    if (fillSeconds > 0) {
        auto& filler = root.addComponent<LoadingBarFill>();
        filler.bar = &bar;
        filler.seconds = fillSeconds;
    }
    root.setActive(shown);
    return {root, bar};
}

} // namespace content::kit
