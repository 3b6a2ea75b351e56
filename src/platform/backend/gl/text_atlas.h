// Interface text: glyphs from the rasteriser, once per pixel size, in one shared atlas texture, laid
// out into quads (alignment, line breaks, word wrap, kerning). Interface text sizes repeat, so after
// the first frames nothing is rasterised any more.
#pragma once

#include "platform/backend/gl/gl.h"
#include "platform/backend/gl/glyph_rasterizer.h"
#include "platform/core/math.h"
#include "platform/render/interface_frame.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::gl {

struct GlyphQuad {
    Vec2 min, max;     // pixels, origin bottom left
    Vec2 uvMin, uvMax; // in the atlas, v down
};

using render::TextAlignX;
using render::TextAlignY;
using render::TextBox;

class TextAtlas {
public:
    // The GL texture is made by createTexture once a context is current.
    // `rasterizer` draws face 0 (running text) and every face without one of its own.
    explicit TextAtlas(GlyphRasterizer& rasterizer) : rasterizers_{&rasterizer} {}
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Another face (render::InterfaceLabel::face: 1 display, 2 icons); it outlives the atlas.
    void setFace(int face, GlyphRasterizer& rasterizer);
    void createTexture();
    GLuint texture() const { return texture_; }
    // Appends the quads of `utf8` at `pixelSize` inside the box.
    void layout(std::string_view utf8, float pixelSize, bool bold, const TextBox& box, std::vector<GlyphQuad>& out,
                int face = 0);
    // Width and height of the text on one line, in pixels.
    Vec2 measure(std::string_view utf8, float pixelSize, bool bold, int face = 0);

private:
    struct Glyph {
        bool present = false;
        int advance = 0;
        int minX = 0, maxY = 0; // placement of the bitmap relative to the pen and baseline
        int width = 0, height = 0;
        int atlasX = 0, atlasY = 0;
    };
    // A face and style: which rasteriser, at what size, bold or not.
    struct Style {
        int face = 0;
        int size = 0;
        bool bold = false;
        auto operator<=>(const Style&) const = default;
    };
    GlyphRasterizer& rasterizer(int face) const;
    Style style(float pixelSize, bool bold, int face) const;
    const FaceMetrics* metrics(const Style& style);
    const Glyph& glyph(const Style& style, char32_t codepoint);
    void clearAtlas();
    void upload(int x, int y, int w, int h, const unsigned char* alpha);

    std::vector<GlyphRasterizer*> rasterizers_;
    std::map<Style, std::optional<FaceMetrics>> faces_;
    std::map<std::pair<Style, char32_t>, Glyph> glyphs_;
    GLuint texture_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace engine::gl
