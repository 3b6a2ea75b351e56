/*
 * Answers an atlas's questions about a font: line metrics, one glyph's bitmap, and the kerning of
 * a pair. Each answer first goes through font, which opens a size and weight on first use and
 * keeps the handle until destruction. Sizes are used as given, and no glyph is remembered here, so
 * each request rasterises again.
 */
#include "platform/backend/sdl/ttf_glyph_rasterizer.h"

#include "platform/core/log.h"

namespace engine::sdl {

std::unique_ptr<TtfGlyphRasterizer> TtfGlyphRasterizer::open(const std::filesystem::path& regular,
                                                             std::string& error) {
    return open(regular, regular.parent_path() / "DejaVuSans-Bold.ttf",
                "install DejaVu Sans (Debian: apt-get install fonts-dejavu-core) or pass --font FILE", error);
}

std::unique_ptr<TtfGlyphRasterizer> TtfGlyphRasterizer::open(const std::filesystem::path& regular,
                                                             const std::filesystem::path& bold,
                                                             const std::string& missing, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(regular, ec)) {
        error = "the font " + regular.string() + " is missing: " + missing;
        return nullptr;
    }
    // Counted by the library: every rasteriser starts it once and quits it once.
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    auto r = std::unique_ptr<TtfGlyphRasterizer>(new TtfGlyphRasterizer());
    // Set as soon as the library has started, so that a failure further down still quits it once
    // through the destructor.
    r->started_ = true;
    r->regular_ = regular;
    // An empty or missing bold path makes bold text use the regular file.
    r->bold_ = !bold.empty() && std::filesystem::is_regular_file(bold, ec) ? bold : regular;
    // The trial face stays in the map and serves later requests for that size.
    if (!r->font(24, false)) {
        error = "cannot read the font " + regular.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return r;
}

// The fonts must be closed while the library still runs.
TtfGlyphRasterizer::~TtfGlyphRasterizer() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

// A failed open is stored as null, so the file is not tried again for that size and weight.
TTF_Font* TtfGlyphRasterizer::font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), size);
    if (f)
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    else
        log::error("cannot open the font at size " + std::to_string(size) + ": " + TTF_GetError());
    return fonts_[key] = f;
}

// On false, out is left as it was.
bool TtfGlyphRasterizer::metrics(int size, bool bold, gl::FaceMetrics& out) {
    TTF_Font* f = font(size, bold);
    if (!f) return false;
    out.ascent = TTF_FontAscent(f);
    out.lineSkip = TTF_FontLineSkip(f);
    return true;
}

gl::GlyphBitmap TtfGlyphRasterizer::glyph(int size, bool bold, char32_t cp) {
    gl::GlyphBitmap g;
    TTF_Font* f = font(size, bold);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // This SDL_ttf takes 16-bit code points only.
    if (!f || cp > 0xffff || !TTF_GlyphIsProvided(f, Uint16(cp)) ||
        TTF_GlyphMetrics(f, Uint16(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return g;
    // From here on the glyph counts as present: if rendering or converting fails, the caller still
    // gets the advance, just without a bitmap.
    g.present = true;
    g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph_Blended(f, Uint16(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    // Puts alpha in the top byte of each pixel, where the loop below reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return g;
    // The rendered surface spans the font's full line height from the pen; its alpha is kept as is.
    g.width = rgba->w;
    g.height = rgba->h;
    g.left = 0;
    // Row 0 of the bitmap lies one ascent above the baseline.
    g.top = TTF_FontAscent(f);
    g.alpha.resize(size_t(g.width) * size_t(g.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < g.height; ++y) {
        // A surface row may be padded, so it is found by pitch, while alpha is packed with exactly
        // width bytes a row.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < g.width; ++x) g.alpha[size_t(y) * size_t(g.width) + size_t(x)] = Uint8(row[x] >> 24);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return g;
}

// Zero when the font cannot be opened or a code point needs more than 16 bits; cutting it down
// would look up the kerning of another character.
int TtfGlyphRasterizer::kerning(int size, bool bold, char32_t left, char32_t right) {
    TTF_Font* f = font(size, bold);
    if (!f || left > 0xffff || right > 0xffff) return 0;
    return TTF_GetFontKerningSizeGlyphs(f, Uint16(left), Uint16(right));
}

} // namespace engine::sdl
