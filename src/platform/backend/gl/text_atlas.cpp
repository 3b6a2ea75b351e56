/*
 * Turns UTF-8 text into textured quads, rasterising glyphs on first use into one shared
 * single-channel texture. A request is first reduced to a style (face, whole pixel size, bold),
 * which keys both the metrics and the glyph caches. Glyphs are packed in shelves from left to
 * right, and a full texture empties the glyph cache and starts packing again. Measuring and layout
 * both go through that cache, so either can rasterise and upload.
 */
#include "platform/backend/gl/text_atlas.h"

#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

constexpr int kAtlasSize = 2048;
constexpr int kMinSize = 6;
constexpr int kMaxSize = 400;

} // namespace

// Decodes one sequence at a time: C3 A9 has one extra byte, so 3 shifted by 6 and joined with 0x29
// gives U+00E9. A bad or cut-off sequence yields U+FFFD for its first byte and decoding resumes at
// the next one, so E2 82 at the end of the text gives two of them.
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
        // The top bits of the lead byte tell how many bytes follow. A stray continuation byte such
        // as 0x82 matches none of the patterns and gets -1, which fails the test below.
        int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        // The last byte of the sequence must lie inside the text; this is checked before the loop
        // reads it.
        bool ok = extra > 0 && i + size_t(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (d >> 6) == 2;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

TextAtlas::~TextAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void TextAtlas::createTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Cleared by the GL rather than uploaded (4 MB at start): filtering reads the gaps between glyphs.
    GLuint clearing = 0;
    glGenFramebuffers(1, &clearing);
    glBindFramebuffer(GL_FRAMEBUFFER, clearing);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Leaves the window's framebuffer bound, not whichever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &clearing);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void TextAtlas::setFace(int face, GlyphRasterizer& r) {
    // Face 0 cannot be replaced here: it is the fallback rasterizer() dereferences without a test.
    // Slots skipped by the resize hold null and fall back to it as well.
    if (face < 1 || face > 15) return;
    if (rasterizers_.size() <= size_t(face)) rasterizers_.resize(size_t(face) + 1, nullptr);
    rasterizers_[size_t(face)] = &r;
}

GlyphRasterizer& TextAtlas::rasterizer(int face) const {
    if (face > 0 && size_t(face) < rasterizers_.size() && rasterizers_[size_t(face)]) return *rasterizers_[size_t(face)];
    return *rasterizers_[0];
}

// A face without a rasteriser of its own is drawn, and cached, as face 0.
TextAtlas::Style TextAtlas::style(float pixelSize, bool bold, int face) const {
    const bool own = face > 0 && size_t(face) < rasterizers_.size() && rasterizers_[size_t(face)];
    // Rounding lets close sizes share glyphs: 14.6 and 15.2 both become 15. The clamp turns a size
    // of 2 into 6, and layout then uses that size too.
    return {own ? face : 0, std::clamp(int(std::lround(pixelSize)), kMinSize, kMaxSize), bold};
}

const FaceMetrics* TextAtlas::metrics(const Style& st) {
    auto it = faces_.find(st);
    if (it == faces_.end()) {
        FaceMetrics m;
        // A failure is stored as an empty optional, so the rasteriser is not asked again for a
        // style it cannot serve. Callers get null for it and produce no text.
        it = faces_.emplace(st, rasterizer(st.face).metrics(st.size, st.bold, m) ? std::optional(m) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
}

void TextAtlas::clearAtlas() {
    glyphs_.clear();
    // Packing starts at 1, not 0, to leave a one-texel gap at the edges. Face metrics are kept, as
    // they do not depend on the atlas.
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
}

void TextAtlas::upload(int x, int y, int w, int h, const unsigned char* alpha) {
    if (!texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are w bytes with no padding. Under the default alignment of 4, a glyph 5 wide would be
    // read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, alpha);
}

// Returns the cached glyph or rasterises, packs and uploads it. The reference points into the
// cache, which a later call may clear, so use it before asking for another glyph.
const TextAtlas::Glyph& TextAtlas::glyph(const Style& st, char32_t cp) {
    auto key = std::make_pair(st, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    GlyphBitmap bitmap = rasterizer(st.face).glyph(st.size, st.bold, cp);
    g.present = bitmap.present;
    g.advance = bitmap.advance;
    if (bitmap.present && bitmap.width > 0 && bitmap.height > 0 &&
        bitmap.alpha.size() == size_t(bitmap.width) * size_t(bitmap.height)) {
        g.width = bitmap.width;
        g.height = bitmap.height;
        g.minX = bitmap.left;
        g.maxY = bitmap.top;
        // The 1 is the gap after the glyph. At x 2000 a glyph 50 wide needs 2051, more than 2048,
        // so it opens a new shelf below the tallest glyph of the current one.
        if (shelfX_ + g.width + 1 > kAtlasSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + g.height + 1 > kAtlasSize) {
            // Full: start over; glyphs still needed come back one by one.
            log::info("the text atlas is full; it starts again");
            clearAtlas();
        }
        g.atlasX = shelfX_;
        g.atlasY = shelfY_;
        shelfX_ += g.width + 1;
        shelfHeight_ = std::max(shelfHeight_, g.height);
        upload(g.atlasX, g.atlasY, g.width, g.height, bitmap.alpha.data());
    }
    return glyphs_[key] = g;
}

// Treats the text as a single line, one line skip high, and adds up advances without kerning, as
// layout does when it wraps and aligns.
Vec2 TextAtlas::measure(std::string_view utf8, float pixelSize, bool bold, int face) {
    const Style st = style(pixelSize, bold, face);
    const FaceMetrics* f = metrics(st);
    if (!f) return {};
    float width = 0;
    for (char32_t cp : decodeUtf8(utf8)) width += float(glyph(st, cp).advance);
    return {width, float(f->lineSkip)};
}

void TextAtlas::layout(std::string_view utf8, float pixelSize, bool bold, const TextBox& box,
                       std::vector<GlyphQuad>& out, int face) {
    const Style st = style(pixelSize, bold, face);
    const FaceMetrics* f = metrics(st);
    if (!f) return;
    std::u32string text = decodeUtf8(utf8);
    const float boxWidth = box.max.x - box.min.x;

    // Lines: explicit breaks, then words wrapped at the box's width (a word wider than it overflows).
    std::vector<std::u32string> lines;
    std::u32string line;
    float lineWidth = 0;
    size_t i = 0;
    // The end of the text counts as a break, which is why i may equal the size: it pushes the last
    // line. Empty text therefore gives one empty line, and a closing newline adds another.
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
        for (char32_t cp : word) wordWidth += float(glyph(st, cp).advance);
        // The space after a word may hang over the edge. In a box 100 wide, a line of 60 takes a
        // word of 44 whose space is 4, since 60 + 40 fits; the line then counts as 104 and the
        // next word wraps.
        float trimmed = wordWidth;
        if (!word.empty() && word.back() == U' ') trimmed -= float(glyph(st, U' ').advance);
        // A word is not wrapped off an empty line, so one wider than the box stays whole. The half
        // pixel absorbs rounding in boxes sized to fit their text.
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
    // Y grows upwards, so lines go down from the top by subtraction. Two lines of 20 centred in a
    // box from 0 to 100 start at 50 + 20 = 70, and the second at 50.
    float top = box.alignY == TextAlignY::Top      ? box.max.y
                : box.alignY == TextAlignY::Bottom ? box.min.y + total
                                                   : (box.min.y + box.max.y) * 0.5f + total * 0.5f;
    for (const std::u32string& l : lines) {
        // Closing spaces are dropped before measuring, or right-aligned and centred lines would
        // sit too far left.
        std::u32string shown = l;
        while (!shown.empty() && shown.back() == U' ') shown.pop_back();
        float width = 0;
        for (char32_t cp : shown) width += float(glyph(st, cp).advance);
        float x = box.alignX == TextAlignX::Left    ? box.min.x
                  : box.alignX == TextAlignX::Right ? box.max.x - width
                                                    : (box.min.x + box.max.x - width) * 0.5f;
        // Whole pixel positions keep the glyph bitmaps from being blurred by the linear filter.
        x = std::round(x);
        float lineTop = std::round(top);
        // Each bitmap hangs from its own top above the baseline (a font library may crop it to its ink).
        const float baseline = lineTop - float(f->ascent);
        char32_t previous = 0;
        for (char32_t cp : shown) {
            const Glyph& g = glyph(st, cp);
            // Kerning shifts the pen before the glyph is placed; 0 marks the start of a line,
            // where there is no pair.
            if (previous) x += float(rasterizer(st.face).kerning(st.size, st.bold, previous, cp));
            previous = cp;
            if (g.present && g.width > 0) {
                GlyphQuad q;
                q.min = {x + float(g.minX), baseline + float(g.maxY - g.height)};
                q.max = {x + float(g.minX + g.width), baseline + float(g.maxY)};
                q.uvMin = {float(g.atlasX) / kAtlasSize, float(g.atlasY) / kAtlasSize};
                q.uvMax = {float(g.atlasX + g.width) / kAtlasSize, float(g.atlasY + g.height) / kAtlasSize};
                out.push_back(q);
            }
            // The pen moves on for blank glyphs too, which is how spaces take up room without a
            // quad.
            x += float(g.advance);
        }
        top -= skip;
    }
}

} // namespace engine::gl
