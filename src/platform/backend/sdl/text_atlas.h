// Text through SDL_ttf: glyphs are rasterised once per pixel size into one shared atlas texture and
// laid out into quads (alignment, line breaks, word wrap, kerning). Interface text sizes repeat, so
// after the first frames nothing is rasterised any more.
#pragma once

#include "platform/backend/sdl/gl.h"
#include "platform/core/math.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::sdl {

struct GlyphQuad {
    Vec2 min, max;     // pixels, origin bottom left
    Vec2 uvMin, uvMax; // in the atlas, v down
};

enum class TextAlignX { Left, Centre, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextBox {
    Vec2 min, max; // pixels, origin bottom left
    TextAlignX alignX = TextAlignX::Centre;
    TextAlignY alignY = TextAlignY::Middle;
};

class TextAtlas {
public:
    // The regular face is needed; a missing bold face falls back to the regular one. The GL texture
    // is made by createTexture once a context exists.
    static std::unique_ptr<TextAtlas> open(const std::filesystem::path& regular, std::string& error);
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
    struct Face {
        TTF_Font* font = nullptr;
        int ascent = 0;
        int lineSkip = 0;
    };
    TextAtlas() = default;
    Face* face(int size, bool bold);
    const Glyph& glyph(Face& face, int size, bool bold, char32_t codepoint);
    void clearAtlas();
    void upload(int x, int y, int w, int h, const unsigned char* alpha);

    std::filesystem::path regular_, bold_;
    std::map<std::pair<int, bool>, Face> faces_;
    std::map<std::tuple<int, bool, char32_t>, Glyph> glyphs_;
    GLuint texture_ = 0;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool opened_ = false;
};

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

} // namespace engine::sdl
