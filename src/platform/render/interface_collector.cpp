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

} // namespace

void collectInterface(Engine& engine, Vec2 screen, InterfaceFrame& out) {
    out.clear();
    if (!engine.hasWorld()) return;
    for (const ui::DrawItem& item : ui::buildDrawList(engine.world(), screen)) {
        if (item.color.a <= 0) continue;
        const float unit = std::min(std::fabs(item.scale.x), std::fabs(item.scale.y));
        if (const ui::Image* image = item.image) {
            ui::Rect r = image->filledRect(item.rect);
            if (r.width() <= 0 || r.height() <= 0) continue;
            if (image->fillMethod != ui::FillMethod::None && image->fillAmount() <= 0) continue;
            InterfaceItem& shown = out.items.emplace_back();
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
                q.uvMin = {(r.min.x - full.min.x) / full.width(), (full.max.y - r.max.y) / full.height()};
                q.uvMax = {(r.max.x - full.min.x) / full.width(), (full.max.y - r.min.y) / full.height()};
            }
            if (image->fillMethod == ui::FillMethod::Radial360 && image->fillAmount() < 1) {
                q.radial = true;
                q.fillAmount = image->fillAmount();
                q.fillOrigin = image->fillOrigin;
                q.clockwise = image->fillClockwise;
            }
        } else if (const ui::Text* text = item.text) {
            if (text->text.empty()) continue;
            InterfaceItem& shown = out.items.emplace_back();
            shown.kind = InterfaceItem::Kind::Label;
            InterfaceLabel& l = shown.label;
            l.text = text->text;
            l.pixelSize = float(text->fontSize) * unit;
            l.bold = text->bold;
            l.box = {item.rect.min, item.rect.max, alignX(text->horizontalAlign), alignY(text->verticalAlign)};
            l.color = item.color;
        }
    }
}

} // namespace engine::render
