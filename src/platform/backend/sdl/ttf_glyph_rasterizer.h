// Glyphs drawn by SDL_ttf from a TrueType file (the regular face, and the bold one beside it when
// there is one), with light hinting, for the glyph atlas.
#pragma once

#include "platform/backend/gl/glyph_rasterizer.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine::sdl {

class TtfGlyphRasterizer : public gl::GlyphRasterizer {
public:
    // Null with `error` set when the regular face is missing or unreadable (checked at start, so a
    // damaged file is found before play and not in the middle of it). A missing bold face falls back
    // to the regular one.
    static std::unique_ptr<TtfGlyphRasterizer> open(const std::filesystem::path& regular, std::string& error);
    // Another font: `bold` when it exists (else the regular face), and `missing` says what to install
    // when the regular face is not there.
    static std::unique_ptr<TtfGlyphRasterizer> open(const std::filesystem::path& regular,
                                                    const std::filesystem::path& bold, const std::string& missing,
                                                    std::string& error);
    ~TtfGlyphRasterizer() override;
    TtfGlyphRasterizer(const TtfGlyphRasterizer&) = delete;
    TtfGlyphRasterizer& operator=(const TtfGlyphRasterizer&) = delete;

    bool metrics(int pixelSize, bool bold, gl::FaceMetrics& out) override;
    gl::GlyphBitmap glyph(int pixelSize, bool bold, char32_t codepoint) override;
    int kerning(int pixelSize, bool bold, char32_t left, char32_t right) override;

private:
    TtfGlyphRasterizer() = default;
    // The face at that size, opened once; null (logged once) when it cannot be opened.
    TTF_Font* font(int pixelSize, bool bold);

    std::filesystem::path regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool started_ = false;
};

} // namespace engine::sdl
