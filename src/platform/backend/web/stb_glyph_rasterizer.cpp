/*
 * Loads one or two TrueType faces and answers metric, bitmap and kerning requests from them
 * through stb_truetype. Opening must succeed first, since the requests use the chosen face's info
 * without a null check. Each request picks a face, then turns font units into pixels with the same
 * em-based scale, so advances, kerning and line heights agree.
 */
#include "platform/backend/web/stb_glyph_rasterizer.h"

#include "platform/core/log.h"

#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::web {

bool StbGlyphRasterizer::load(const std::filesystem::path& file, Face& face, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the font " + file.string() + " is missing";
        return false;
    }
    // The font info points into these bytes, so they must stay unchanged for as long as it is
    // used.
    face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face.info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
    if (face.bytes.size() < 12 || offset < 0 || !stbtt_InitFont(face.info.get(), face.bytes.data(), offset)) {
        // An empty info is what makes face() choose the regular face, so a failed bold load must
        // not leave one behind.
        face.info.reset();
        error = "the font " + file.string() + " is not a TrueType font";
        return false;
    }
    return true;
}

std::unique_ptr<StbGlyphRasterizer> StbGlyphRasterizer::open(const std::filesystem::path& regular,
                                                             const std::filesystem::path& bold, std::string& error) {
    auto r = std::unique_ptr<StbGlyphRasterizer>(new StbGlyphRasterizer());
    if (!load(regular, r->regular_, error)) return nullptr;
    // A bold failure goes to its own string, leaving the caller's error untouched when opening
    // succeeds.
    std::string boldError;
    if (!bold.empty() && !load(bold, r->bold_, boldError))
        log::warning(boldError + "; bold text uses the regular face");
    return r;
}

StbGlyphRasterizer::~StbGlyphRasterizer() = default;

// Sizes are pixels to the em, as the desktop's font library takes them.
static float scaleOf(const stbtt_fontinfo& info, int pixelSize) {
    return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
}

bool StbGlyphRasterizer::metrics(int pixelSize, bool bold, gl::FaceMetrics& out) {
    if (pixelSize <= 0) return false;
    const stbtt_fontinfo& info = *face(bold).info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float s = scaleOf(info, pixelSize);
    out.ascent = int(std::ceil(float(ascent) * s));
    // The descent is negative below the baseline, so subtracting it adds height: 800, -200 and a
    // gap of 90 at scale 0.02 give 21.8, rounded up to 22.
    out.lineSkip = int(std::ceil(float(ascent - descent + gap) * s));
    return true;
}

gl::GlyphBitmap StbGlyphRasterizer::glyph(int pixelSize, bool bold, char32_t codepoint) {
    gl::GlyphBitmap g;
    const stbtt_fontinfo& info = *face(bold).info;
    const int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    // Index 0 means the font has no glyph for the codepoint; the result then goes back without
    // present set.
    if (pixelSize <= 0 || index == 0) return g;
    const float s = scaleOf(info, pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.present = true;
    g.advance = int(std::lround(float(advance) * s));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, s, s, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return g; // a space: an advance, no ink
    g.left = x0;
    // The box's y axis points down from the baseline, so a y0 of -14 becomes a top of 14.
    g.top = -y0;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.alpha.resize(size_t(g.width) * size_t(g.height));
    // The stride equals the width, so rows are packed without padding.
    stbtt_MakeGlyphBitmap(&info, g.alpha.data(), g.width, g.height, g.width, s, s, index);
    return g;
}

int StbGlyphRasterizer::kerning(int pixelSize, bool bold, char32_t left, char32_t right) {
    const stbtt_fontinfo& info = *face(bold).info;
    // Small pairs can round away: -30 units at scale 0.016 is -0.48, which gives 0.
    return int(std::lround(float(stbtt_GetCodepointKernAdvance(&info, int(left), int(right))) *
                           scaleOf(info, pixelSize)));
}

} // namespace engine::web
