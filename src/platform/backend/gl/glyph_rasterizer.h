// Where the glyph atlas gets its glyphs: a font library behind a few calls, so the atlas and the GL
// code stay the same whichever library draws the letters. Sizes are whole pixels; `bold` picks the
// bold face where there is one.
#pragma once

#include <vector>

namespace engine::gl {

struct FaceMetrics {
    int ascent = 0;   // pixels above the baseline
    int lineSkip = 0; // pixels from one line's top to the next one's
};

struct GlyphBitmap {
    bool present = false; // the face has this code point
    int advance = 0;      // pen movement in pixels
    // The bitmap's top left relative to the pen on the baseline (x right, y up), and its size.
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<unsigned char> alpha; // width * height coverage values, rows from the top
};

class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    // False when the face cannot be had at this size (the rasteriser says why in the log).
    virtual bool metrics(int pixelSize, bool bold, FaceMetrics& out) = 0;
    // One glyph; a missing code point comes back not present, with no bitmap.
    virtual GlyphBitmap glyph(int pixelSize, bool bold, char32_t codepoint) = 0;
    // Extra pen movement between two neighbouring code points.
    virtual int kerning(int pixelSize, bool bold, char32_t left, char32_t right) = 0;
};

} // namespace engine::gl
