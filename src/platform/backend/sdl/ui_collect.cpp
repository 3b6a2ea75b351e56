// The world's interface as quads for the interface pass: images (plain, rounded, sprites, fills)
// and labels laid out through the glyph atlas.
#include "platform/backend/sdl/text_atlas.h"
#include "platform/backend/sdl/ui_pass.h"
#include "platform/core/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>

namespace engine::sdl {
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

// Replaces the contents of out with quads in draw-list order, which decides what covers what, so a
// label pushed after its button lies over it. Without a world, out is left empty rather than
// holding the previous frame.
void UiPass::collect(Engine& engine, Vec2 screen, std::vector<UiQuad>& out) {
    out.clear();
    if (!engine.hasWorld()) return;
    std::vector<GlyphQuad> glyphs;
    for (const ui::DrawItem& item : ui::buildDrawList(engine.world(), screen)) {
        if (item.color.a <= 0) continue;
        // Radius and font size take one factor, the smaller axis scale, so uneven scaling doesn't
        // distort them. The absolute value keeps mirrored items positive: scale (2, -1.5) gives
        // 1.5, and a radius of 8 becomes 12 pixels.
        const float unit = std::min(std::fabs(item.scale.x), std::fabs(item.scale.y));
        if (const ui::Image* image = item.image) {
            UiQuad q;
            ui::Rect r = image->filledRect(item.rect);
            if (r.width() <= 0 || r.height() <= 0) continue;
            if (image->fillMethod != ui::FillMethod::None && image->fillAmount() <= 0) continue;
            // Only a plain, unfilled image casts a shadow. It is pushed before the image's own
            // quad so that it lies underneath.
            if (image->shadowColor.a > 0 && image->sprite.empty() && image->fillMethod == ui::FillMethod::None) {
                UiQuad shadow;
                const Vec2 offset{image->shadowOffset.x * item.scale.x, image->shadowOffset.y * item.scale.y};
                shadow.min = r.min + offset;
                shadow.max = r.max + offset;
                shadow.color = image->shadowColor;
                // The shadow fades with its item: a shadow alpha of 0.5 on an item at 0.5 draws at
                // 0.25.
                shadow.color.a *= item.color.a;
                shadow.radius = image->cornerRadius * unit;
                out.push_back(shadow);
            }
            q.min = r.min;
            q.max = r.max;
            q.color = item.color;
            q.radius = image->cornerRadius * unit;
            if (!image->sprite.empty()) {
                // When the texture is 0 the quad stays Solid, so a missing picture shows as a
                // rectangle in the item's colour.
                if (GLuint tex = sprite(image->sprite)) {
                    q.kind = UiQuad::Kind::Sprite;
                    q.texture = tex;
                    // A linear fill shows the matching part of the picture, not a squeezed whole.
                    const ui::Rect& full = item.rect;
                    // Pixels count up from the bottom but v counts down from the top edge, hence
                    // full.max.y minus the y value. With the lower quarter of a 100-pixel-high
                    // image filled, r.max.y is 25 above the bottom and v runs from 0.75 to 1.
                    q.uvMin = {(r.min.x - full.min.x) / full.width(), (full.max.y - r.max.y) / full.height()};
                    q.uvMax = {(r.max.x - full.min.x) / full.width(), (full.max.y - r.min.y) / full.height()};
                }
            }
            // A complete radial fill needs no angle test and goes out as an ordinary quad.
            if (image->fillMethod == ui::FillMethod::Radial360 && image->fillAmount() < 1) {
                q.radial = true;
                q.fillAmount = image->fillAmount();
                q.fillOrigin = image->fillOrigin;
                q.clockwise = image->fillClockwise;
            }
            out.push_back(q);
        } else if (const ui::Text* text = item.text) {
            if (text->text.empty()) continue;
            glyphs.clear();
            TextBox box{item.rect.min, item.rect.max, alignX(text->horizontalAlign), alignY(text->verticalAlign)};
            text_->layout(text->text, float(text->fontSize) * unit, text->bold, box, glyphs);
            // Glyph quads leave texture at 0; their uv values refer to the glyph atlas instead.
            for (const GlyphQuad& g : glyphs) {
                UiQuad q;
                q.kind = UiQuad::Kind::Glyph;
                q.min = g.min;
                q.max = g.max;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = item.color;
                out.push_back(q);
            }
        }
    }
}

} // namespace engine::sdl
