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
    explicit TextAtlas(GlyphRasterizer& rasterizer) : rasterizer_(&rasterizer) {}
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    void createTexture();
    GLuint texture() const { return texture_; }
    // Appends the quads of `utf8` at `pixelSize` inside the box.
    void layout(std::string_view utf8, float pixelSize, bool bold, const TextBox& box, std::vector<GlyphQuad>& out);
    // Width and height of the text on one line, in pixels.
    Vec2 measure(std::string_view utf8, float pixelSize, bool bold);

private:
    struct Glyph {
        bool present = false;
        int advance = 0;
        int minX = 0, maxY = 0; // placement of the bitmap relative to the pen and baseline
        int width = 0, height = 0;
        int atlasX = 0, atlasY = 0;
    };
    const FaceMetrics* face(int size, bool bold);
    const Glyph& glyph(int size, bool bold, char32_t codepoint);
    void clearAtlas();
    void upload(int x, int y, int w, int h, const unsigned char* alpha);

    GlyphRasterizer* rasterizer_;
    std::map<std::pair<int, bool>, std::optional<FaceMetrics>> faces_;
    std::map<std::tuple<int, bool, char32_t>, Glyph> glyphs_;
    GLuint texture_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace engine::gl
