/*
 * Converts the draw list built from the world's canvases into renderer-ready rectangles and
 * labels, keeping its order. An image gives one rectangle, or two when it has a drop shadow, and a
 * text gives one label; items that would show nothing are skipped. Output slots from the previous
 * frame are reused through `next`, and the surplus is cut off at the end.
 */
#include "platform/render/interface_collector.h"

#include "platform/core/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

TextAlignX alignX(ui::HorizontalAlign a) {
    return a == ui::HorizontalAlign::Left ? TextAlignX::Left : a == ui::HorizontalAlign::Right ? TextAlignX::Right
                                                                                               : TextAlignX::Centre;
}

TextAlignY alignY(ui::VerticalAlign a) {
    return a == ui::VerticalAlign::Top ? TextAlignY::Top : a == ui::VerticalAlign::Bottom ? TextAlignY::Bottom
                                                                                          : TextAlignY::Middle;
}

// Assigned field by field, so a label of an earlier frame keeps its string's memory.
void fillLabel(const ui::DrawItem& item, InterfaceLabel& l) {
    const ui::Text* text = item.text;
    // The smaller of the two scales, without sign, keeps glyphs in proportion and inside a box
    // stretched along one axis: font size 20 at scale (2, -1.5) becomes 30 pixels.
    const float unit = std::min(std::fabs(item.scale.x), std::fabs(item.scale.y));
    l.text = text->text;
    l.pixelSize = float(text->fontSize) * unit;
    l.bold = text->bold;
    l.face = int(text->face);
    l.box = {item.rect.min, item.rect.max, alignX(text->horizontalAlign), alignY(text->verticalAlign)};
    l.color = item.color;
}

} // namespace

InterfaceLabel labelOf(const ui::DrawItem& item) {
    InterfaceLabel l;
    if (item.text) fillLabel(item, l);
    return l;
}

void collectInterface(Engine& engine, Vec2 screen, InterfaceFrame& out) {
    // The items of the last frame are written over, so their strings keep their memory.
    size_t used = 0;
    // Hands out the next slot, growing the list only when the old ones run out. That growth can
    // move the items, so a returned reference holds only until the following call. A reused slot
    // has its strings moved aside before it is reset to defaults, since the reset would otherwise
    // drop their memory; without the reset, a radial fill or texture range from the last frame
    // would linger.
    auto next = [&]() -> InterfaceItem& {
        if (used == out.items.size()) {
            ++used;
            return out.items.emplace_back();
        }
        InterfaceItem& item = out.items[used++];
        std::string sprite = std::move(item.rect.sprite);
        std::string text = std::move(item.label.text);
        sprite.clear();
        text.clear();
        item = InterfaceItem{};
        item.rect.sprite = std::move(sprite);
        item.label.text = std::move(text);
        return item;
    };
    if (!engine.hasWorld()) {
        out.clear();
        return;
    }
    // Outlives the call so that its storage is reused each frame, one list per thread.
    thread_local std::vector<ui::DrawItem> drawList;
    ui::buildDrawList(engine.world(), screen, drawList);
    for (const ui::DrawItem& item : drawList) {
        if (item.color.a <= 0) continue;
        const float unit = std::min(std::fabs(item.scale.x), std::fabs(item.scale.y));
        if (const ui::Image* image = item.image) {
            ui::Rect r = image->filledRect(item.rect);
            if (r.width() <= 0 || r.height() <= 0) continue;
            // A fill amount of zero hides the image even if its rectangle still has an area.
            if (image->fillMethod != ui::FillMethod::None && image->fillAmount() <= 0) continue;
            // Only a plain, unfilled rectangle gets a shadow. It is added before the image so that
            // it lies underneath, and it fades with the image: shadow alpha 0.5 under an image at
            // 0.5 gives 0.25.
            if (image->shadowColor.a > 0 && image->sprite.empty() && image->fillMethod == ui::FillMethod::None) {
                InterfaceItem& under = next();
                under.kind = InterfaceItem::Kind::Rect;
                const Vec2 offset{image->shadowOffset.x * item.scale.x, image->shadowOffset.y * item.scale.y};
                under.rect.min = r.min + offset;
                under.rect.max = r.max + offset;
                under.rect.color = image->shadowColor;
                under.rect.color.a *= item.color.a;
                under.rect.radius = image->cornerRadius * unit;
            }
            InterfaceItem& shown = next();
            shown.kind = InterfaceItem::Kind::Rect;
            InterfaceRect& q = shown.rect;
            q.min = r.min;
            q.max = r.max;
            q.color = item.color;
            q.radius = image->cornerRadius * unit;
            if (!image->sprite.empty()) {
                q.sprite = image->sprite;
                // A linear fill shows the matching part of the picture, not a squeezed whole.
                const ui::Rect& full = item.rect;
                // Pixels run upwards but v runs down, so the top edge gives the smaller v. For a
                // full height of 0 to 100 filled from the bottom to 40, v runs from 0.6 to 1, the
                // lowest 40% of the picture.
                q.uvMin = {(r.min.x - full.min.x) / full.width(), (full.max.y - r.max.y) / full.height()};
                q.uvMax = {(r.max.x - full.min.x) / full.width(), (full.max.y - r.min.y) / full.height()};
            }
            // A complete radial fill looks the same as a plain rectangle, so it is left as one.
            if (image->fillMethod == ui::FillMethod::Radial360 && image->fillAmount() < 1) {
                q.radial = true;
                q.fillAmount = image->fillAmount();
                q.fillOrigin = image->fillOrigin;
                q.clockwise = image->fillClockwise;
            }
        } else if (const ui::Text* text = item.text) {
            if (text->text.empty()) continue;
            InterfaceItem& shown = next();
            shown.kind = InterfaceItem::Kind::Label;
            fillLabel(item, shown.label);
        }
    }
    // Drops slots left from a longer previous frame, which would otherwise be drawn again.
    out.items.resize(used);
}

} // namespace engine::render
