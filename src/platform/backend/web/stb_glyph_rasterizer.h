// Glyphs drawn by stb_truetype from TrueType files read whole into memory (the regular face, and a
// bold one when given), for the glyph atlas where there is no SDL_ttf: the browser build.
#pragma once

#include "platform/backend/gl/glyph_rasterizer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine::web {

class StbGlyphRasterizer : public gl::GlyphRasterizer {
public:
    // Null with `error` set when the regular face is missing or not a font. A missing or unreadable
    // bold face falls back to the regular one.
    static std::unique_ptr<StbGlyphRasterizer> open(const std::filesystem::path& regular,
                                                    const std::filesystem::path& bold, std::string& error);
    ~StbGlyphRasterizer() override;
    StbGlyphRasterizer(const StbGlyphRasterizer&) = delete;
    StbGlyphRasterizer& operator=(const StbGlyphRasterizer&) = delete;

    bool metrics(int pixelSize, bool bold, gl::FaceMetrics& out) override;
    gl::GlyphBitmap glyph(int pixelSize, bool bold, char32_t codepoint) override;
    int kerning(int pixelSize, bool bold, char32_t left, char32_t right) override;

private:
    struct Face {
        std::vector<unsigned char> bytes; // stb reads the font in place
        std::unique_ptr<stbtt_fontinfo> info;
    };
    StbGlyphRasterizer() = default;
    static bool load(const std::filesystem::path& file, Face& face, std::string& error);
    const Face& face(bool bold) const { return bold && bold_.info ? bold_ : regular_; }

    Face regular_, bold_;
};

} // namespace engine::web
