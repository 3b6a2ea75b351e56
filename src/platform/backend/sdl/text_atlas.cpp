/*
 * Turns UTF-8 text into textured quads. Both layout and measure decode the text, round the size,
 * fetch the face for it and ask for glyphs one by one; a glyph is rasterised on first use, packed
 * into rows (shelves) of one texture and remembered by size, weight and code point. The shelf
 * position, the glyph map and the texture describe the same atlas and must change together. Call
 * createTexture before the first text is measured or laid out, because a glyph is remembered even
 * when there is no texture to upload it to.
 */
#include "platform/backend/sdl/text_atlas.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr int kAtlasSize = 2048;
// The callers of glyph clamp to the same range as face does, so the size in a glyph's key is the
// size its font was really opened at.
constexpr int kMinSize = 6;
constexpr int kMaxSize = 400;

} // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's top bits tell how many bytes follow; a stray continuation byte, or 0xf8
        // and above, gives -1. For C3 A9 one byte follows: 3 from the lead, shifted by six and
        // joined with 0x29, makes U+00E9.
        int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        // Also refuses a sequence cut off by the end of the text, so the loop below stays inside
        // it.
        bool ok = extra > 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Only the lead byte is given up, so what follows is read afresh: C3 41 becomes U+FFFD
            // and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

std::unique_ptr<TextAtlas> TextAtlas::open(const std::filesystem::path& regular, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regular, ec)) {
        error = "the font " + regular.string() +
                " is missing: install DejaVu Sans (Debian: apt-get install fonts-dejavu-core) or pass --font FILE";
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    auto atlas = std::unique_ptr<TextAtlas>(new TextAtlas());
    atlas->opened_ = true;
    atlas->regular_ = regular;
    std::filesystem::path bold = regular.parent_path() / "DejaVuSans-Bold.ttf";
    atlas->bold_ = std::filesystem::is_regular_file(bold, ec) ? bold : regular;
    // Open once now, so a damaged file is found at start and not in the middle of play.
    if (!atlas->face(24, false)) {
        error = "cannot read the font " + regular.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return atlas;
}

// Fonts are closed before the library that made them shuts down. Once createTexture has run, the
// GL context must still be current here.
TextAtlas::~TextAtlas() {
    for (auto& [key, f] : faces_)
        if (f.font) TTF_CloseFont(f.font);
    if (texture_) glDeleteTextures(1, &texture_);
    if (opened_) TTF_Quit();
}

void TextAtlas::createTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // One byte per texel, holding the glyph's coverage in red. Without data the contents are
    // undefined, hence the clear that follows.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Cleared by the GL rather than uploaded (4 MB at start): filtering reads the gaps between glyphs.
    GLuint clearing = 0;
    glGenFramebuffers(1, &clearing);
    glBindFramebuffer(GL_FRAMEBUFFER, clearing);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Leaves the default framebuffer bound and the clear colour at zero, so a caller drawing
    // elsewhere must bind its own again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &clearing);
    // There is only one mip level, and GL's default minifying filter would want the others and
    // treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Opens each size and weight once. A failure is stored as well, with a null font, so it is logged
// once and gives null from then on. The returned pointer survives later calls, since a map does
// not move its entries.
TextAtlas::Face* TextAtlas::face(int size, bool bold) {
    size = std::clamp(size, kMinSize, kMaxSize);
    auto key = std::make_pair(size, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.font ? &it->second : nullptr;
    Face f;
    f.font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), size);
    if (f.font) {
        TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
        f.ascent = TTF_FontAscent(f.font);
        f.lineSkip = TTF_FontLineSkip(f.font);
    } else {
        log::error("cannot open the font at size " + std::to_string(size) + ": " + TTF_GetError());
    }
    auto& stored = faces_[key] = f;
    return stored.font ? &stored : nullptr;
}

// Empties the glyph map, so a reference returned by glyph is good only until the next call of
// glyph, which may end up here.
void TextAtlas::clearAtlas() {
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
}

void TextAtlas::upload(int x, int y, int w, int h, const unsigned char* alpha) {
    if (!texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The rows are packed without padding. At GL's default alignment of 4, a glyph 13 wide would
    // be read as 16 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha);
}

// A code point the font lacks is remembered too, with no advance and no bitmap, so it takes no
// room and the font is not asked again.
const TextAtlas::Glyph& TextAtlas::glyph(Face& f, int size, bool bold, char32_t cp) {
    auto key = std::make_tuple(size, bold, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // The cast to 16 bits would turn U+1F600 into U+F600, so higher code points count as absent.
    if (cp <= 0xffff && TTF_GlyphIsProvided(f.font, Uint16(cp)) &&
        TTF_GlyphMetrics(f.font, Uint16(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        // Set before rendering: if no bitmap can be made, the advance still moves the pen and the
        // zero width keeps layout from adding a quad.
        g.present = true;
        g.advance = advance;
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderGlyph_Blended(f.font, Uint16(cp), white);
        if (s) {
            // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24
            // below relies on.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (rgba) {
                // The rendered surface spans the font's full line height; keep its alpha as is.
                g.width = rgba->w;
                g.height = rgba->h;
                g.minX = 0;
                g.maxY = f.ascent;
                // One texel stays free around each glyph so that filtering does not pick up its
                // neighbour. At x 2030 a glyph 20 wide would need 2051, so it opens a new shelf;
                // after a first shelf 28 high that one starts at y 30.
                if (shelfX_ + g.width + 1 > kAtlasSize) {
                    shelfX_ = 1;
                    shelfY_ += shelfHeight_ + 1;
                    shelfHeight_ = 0;
                }
                if (shelfY_ + g.height + 1 > kAtlasSize) {
                    // Full: start over; glyphs still needed come back one by one.
                    log::info("the text atlas is full; it starts again");
                    // Must come before the position is taken below, so that this glyph becomes the
                    // first of the new atlas.
                    clearAtlas();
                }
                g.atlasX = shelfX_;
                g.atlasY = shelfY_;
                shelfX_ += g.width + 1;
                shelfHeight_ = std::max(shelfHeight_, g.height);
                std::vector<unsigned char> alpha(size_t(g.width) * size_t(g.height));
                SDL_LockSurface(rgba);
                for (int y = 0; y < g.height; ++y) {
                    // Rows are stepped by pitch in bytes, which may be more than four times the
                    // width.
                    const Uint32* row =
                        reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch);
                    for (int x = 0; x < g.width; ++x) alpha[size_t(y) * size_t(g.width) + size_t(x)] = Uint8(row[x] >> 24);
                }
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
                upload(g.atlasX, g.atlasY, g.width, g.height, alpha.data());
            }
        }
    }
    return glyphs_[key] = g;
}

// Adds up advances only, without the kerning that layout applies while placing.
Vec2 TextAtlas::measure(std::string_view utf8, float pixelSize, bool bold) {
    int size = std::clamp(int(std::lround(pixelSize)), kMinSize, kMaxSize);
    Face* f = face(size, bold);
    if (!f) return {};
    float width = 0;
    for (char32_t cp : decodeUtf8(utf8)) width += float(glyph(*f, size, bold, cp).advance);
    return {width, float(f->lineSkip)};
}

void TextAtlas::layout(std::string_view utf8, float pixelSize, bool bold, const TextBox& box,
                       std::vector<GlyphQuad>& out) {
    int size = std::clamp(int(std::lround(pixelSize)), kMinSize, kMaxSize);
    Face* f = face(size, bold);
    if (!f) return;
    std::u32string text = decodeUtf8(utf8);
    const float boxWidth = box.max.x - box.min.x;

    // Lines: explicit breaks, then words wrapped at the box's width (a word wider than it overflows).
    std::vector<std::u32string> lines;
    std::u32string line;
    float lineWidth = 0;
    size_t i = 0;
    // Runs one step past the end so that the last line is closed too. Empty text therefore makes
    // one empty line, and a final line break adds another; both count in the block's height.
    while (i <= text.size()) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
        if (end < text.size() && text[end] == U' ') ++end; // the space goes with its word
        std::u32string word = text.substr(i, end - i);
        float wordWidth = 0;
        for (char32_t cp : word) wordWidth += float(glyph(*f, size, bold, cp).advance);
        // The space after a word may hang over the edge. With 60 used of a box 100 wide, a word of
        // 38 plus a space of 5 still fits, since 98 is compared and not 103.
        float trimmed = wordWidth;
        if (!word.empty() && word.back() == U' ') trimmed -= float(glyph(*f, size, bold, U' ').advance);
        // A word too wide for the box stays on the line it starts, with no empty line before it.
        // The half pixel absorbs rounding.
        if (!line.empty() && lineWidth + trimmed > boxWidth + 0.5f) {
            lines.push_back(line);
            line.clear();
            lineWidth = 0;
        }
        line += word;
        lineWidth += wordWidth;
        i = end;
    }

    const float skip = float(f->lineSkip);
    const float total = skip * float(lines.size());
    // The upper edge of the first line, with y growing upwards. Two lines of 20 centred between 0
    // and 100 start at 70 and end at 30.
    float top = box.alignY == TextAlignY::Top      ? box.max.y
                : box.alignY == TextAlignY::Bottom ? box.min.y + total
                                                   : (box.min.y + box.max.y) * 0.5f + total * 0.5f;
    for (const std::u32string& l : lines) {
        // Trailing spaces would push right-aligned and centred lines to the left.
        std::u32string shown = l;
        while (!shown.empty() && shown.back() == U' ') shown.pop_back();
        float width = 0;
        for (char32_t cp : shown) width += float(glyph(*f, size, bold, cp).advance);
        float x = box.alignX == TextAlignX::Left    ? box.min.x
                  : box.alignX == TextAlignX::Right ? box.max.x - width
                                                    : (box.min.x + box.max.x - width) * 0.5f;
        // Whole pixels keep the bitmap's texels on the screen's pixels; a fraction would blur the
        // text.
        x = std::round(x);
        float lineTop = std::round(top);
        char32_t previous = 0;
        for (char32_t cp : shown) {
            const Glyph& g = glyph(*f, size, bold, cp);
            if (previous && cp <= 0xffff && previous <= 0xffff)
                x += float(TTF_GetFontKerningSizeGlyphs(f->font, Uint16(previous), Uint16(cp)));
            previous = cp;
            if (g.present && g.width > 0) {
                GlyphQuad q;
                // The bitmap spans the whole line height, so it hangs from the line's top and
                // needs no baseline here.
                q.min = {x + float(g.minX), lineTop - float(g.height)};
                q.max = {x + float(g.minX + g.width), lineTop};
                // The atlas runs downwards and the screen upwards: uvMin.y is the bitmap's top row
                // and belongs to max.y of the quad.
                q.uvMin = {float(g.atlasX) / kAtlasSize, float(g.atlasY) / kAtlasSize};
                q.uvMax = {float(g.atlasX + g.width) / kAtlasSize, float(g.atlasY + g.height) / kAtlasSize};
                out.push_back(q);
            }
            x += float(g.advance);
        }
        top -= skip;
    }
}

} // namespace engine::sdl
