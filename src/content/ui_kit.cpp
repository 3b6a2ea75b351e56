#include "content/ui_kit.h"

#include "content/loading_bar_fill.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;
using engine::World;
namespace ui = engine::ui;

Object& canvas(World& world, std::string name, int sortOrder) {
    Object& o = world.createObject(std::move(name));
    auto& c = o.addComponent<ui::Canvas>();
    c.referenceResolution = {1080, 1920};
    c.matchWidthOrHeight = 0.5f; // phones of other shapes keep the layout's proportions
    c.sortOrder = sortOrder;
    return o;
}

Object& element(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    auto& rt = o.addComponent<ui::RectTransform>();
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return o;
}

Object& panel(World& world, std::string name, Object& parent, engine::Color color) {
    Object& o = world.createObject(std::move(name), &parent.transform());
    o.addComponent<ui::RectTransform>().stretchToParent();
    o.addComponent<ui::Image>().color = color;
    return o;
}

Object& card(World& world, std::string name, Object& parent, Vec2 centre, Vec2 size, engine::Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& image = o.addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = 36;
    return o;
}

ui::Text& label(World& world, std::string name, Object& parent, std::string text, Vec2 centre, Vec2 size,
                int fontSize, bool bold, engine::Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& t = o.addComponent<ui::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.bold = bold;
    t.color = color;
    return t;
}

ui::Button& button(World& world, std::string name, Object& parent, std::string caption, Vec2 centre,
                   Vec2 size, engine::Color color) {
    Object& o = element(world, std::move(name), parent, centre, size);
    auto& image = o.addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = size.y * 0.3f;
    auto& b = o.addComponent<ui::Button>();
    int fontSize = size.y >= kButtonHeight ? kButtonTextSize : int(size.y * 0.4f);
    Object& text = label(world, "Label", o, std::move(caption), {}, size, fontSize, true).object();
    text.getComponent<ui::RectTransform>()->stretchToParent();
    return b;
}

ui::Text& coinBalance(World& world, std::string name, Object& parent, Vec2 centre) {
    Object& root = card(world, std::move(name), parent, centre, {360, 110}, palette::track);
    root.getComponent<ui::Image>()->cornerRadius = 55;
    Object& edge = element(world, "Coin", root, {-125, 0}, {84, 84});
    auto& rim = edge.addComponent<ui::Image>();
    rim.color = palette::coinEdge;
    rim.cornerRadius = 42;
    Object& face = element(world, "Face", edge, {}, {64, 64});
    auto& gold = face.addComponent<ui::Image>();
    gold.color = palette::coin;
    gold.cornerRadius = 32;
    label(world, "Mark", face, "C", {}, {64, 64}, 40, true, palette::coinEdge);
    ui::Text& amount = label(world, "Amount", root, "0", {45, 0}, {220, 100}, 60, true, palette::coin);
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
    Object& area = element(world, "FillArea", o, {}, {size.x - 16, size.y - 16});
    Object& fill = world.createObject("Fill", &area.transform());
    auto& rt = fill.addComponent<ui::RectTransform>();
    rt.stretchToParent();
    auto& fillImage = fill.addComponent<ui::Image>();
    fillImage.color = palette::coin;
    fillImage.cornerRadius = (size.y - 16) * 0.5f;
    fillImage.raycastTarget = false;
    slider.fillRect = &rt;
    slider.setValue(0);
    return slider;
}

LoadingOverlay loadingOverlay(World& world, std::string name, Object& parent, float fillSeconds, bool shown) {
    Object& root = panel(world, std::move(name), parent, palette::dim);
    Object& box = card(world, "Box", root, {0, 0}, {860, 420}, palette::panel);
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
