// The browser's glyphs: each bitmap must sit where the atlas puts it (its own top above the baseline),
// missing code points and bad font files must be told apart from good ones.
#include "platform/backend/web/stb_glyph_rasterizer.h"

#include "content/ui_kit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path kIconFont =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
const std::filesystem::path kDisplayFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

std::unique_ptr<engine::web::StbGlyphRasterizer> dejaVu() {
    std::string error;
    auto r = engine::web::StbGlyphRasterizer::open(kFonts / "DejaVuSans.ttf", kFonts / "DejaVuSans-Bold.ttf", error);
    EXPECT_TRUE(r) << error;
    return r;
}

TEST(StbGlyphRasterizer, GlyphsSitOnTheBaseline) {
    auto r = dejaVu();
    ASSERT_TRUE(r);
    engine::gl::FaceMetrics m;
    ASSERT_TRUE(r->metrics(40, false, m));
    EXPECT_GT(m.ascent, 30);
    EXPECT_GT(m.lineSkip, m.ascent);

    const engine::gl::GlyphBitmap capital = r->glyph(40, false, U'H');
    ASSERT_TRUE(capital.present);
    EXPECT_EQ(capital.alpha.size(), size_t(capital.width * capital.height));
    // A capital stands on the baseline and reaches most of the way to the ascent.
    EXPECT_GT(capital.top, m.ascent / 2);
    EXPECT_LE(capital.top, m.ascent);
    EXPECT_NEAR(capital.top - capital.height, 0, 1);
    EXPECT_GT(capital.advance, capital.width / 2);

    // A descender hangs below it; the dot of an i floats above the body of an x.
    const engine::gl::GlyphBitmap g = r->glyph(40, false, U'g');
    EXPECT_LT(g.top - g.height, -5);
    EXPECT_GT(r->glyph(40, false, U'i').top, r->glyph(40, false, U'x').top);

    const engine::gl::GlyphBitmap space = r->glyph(40, false, U' ');
    EXPECT_TRUE(space.present);
    EXPECT_GT(space.advance, 0);
    EXPECT_TRUE(space.alpha.empty());

    // The bold face is its own: wider strokes, so a wider advance.
    EXPECT_GT(r->glyph(40, true, U'm').advance, r->glyph(40, false, U'm').advance);
}

TEST(StbGlyphRasterizer, MissingCodePointsAndBadFilesAreToldApart) {
    auto r = dejaVu();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->glyph(24, false, U'\U0010FFFF').present);
    EXPECT_FALSE(r->glyph(0, false, U'A').present);

    support::TempDir dir;
    support::writeFileBytes(dir / "notes.ttf", "not a font at all, only some words");
    std::string error;
    EXPECT_FALSE(engine::web::StbGlyphRasterizer::open(dir / "notes.ttf", {}, error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    EXPECT_FALSE(engine::web::StbGlyphRasterizer::open(dir / "absent.ttf", {}, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A bold face that cannot be read leaves bold text in the regular face.
    auto regularOnly = engine::web::StbGlyphRasterizer::open(kFonts / "DejaVuSans.ttf", dir / "notes.ttf", error);
    ASSERT_TRUE(regularOnly);
    EXPECT_EQ(regularOnly->glyph(40, true, U'm').advance, regularOnly->glyph(40, false, U'm').advance);
}

// The kit's pictures are private-use code points of the icon font, each one character of UTF-8.
char32_t onlyCodePoint(std::string_view utf8) {
    const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(utf8[i])); };
    if (utf8.size() != 3 || (b(0) & 0xF0) != 0xE0) return 0;
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

TEST(StbGlyphRasterizer, DrawsTheKitsIconsAndDisplayFace) {
    std::string error;
    auto icons = engine::web::StbGlyphRasterizer::open(kIconFont, {}, error);
    ASSERT_TRUE(icons) << error;
    engine::gl::FaceMetrics m;
    ASSERT_TRUE(icons->metrics(48, false, m));
    namespace ic = content::kit::icon;
    for (const char* picture : {ic::pause, ic::play, ic::home, ic::retry, ic::settings, ic::soundOn, ic::soundOff,
                                ic::musicOn, ic::musicOff, ic::vibration, ic::shop, ic::store, ic::coins, ic::hammer,
                                ic::hurdles, ic::helicopter, ic::hint, ic::video, ic::close, ic::back, ic::lock,
                                ic::check, ic::star, ic::gift, ic::more, ic::exit, ic::trophy, ic::levels, ic::touch,
                                ic::add, ic::plane, ic::bug}) {
        const char32_t cp = onlyCodePoint(picture);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uppercase << unsigned(cp));
        ASSERT_GE(cp, U'\uE000');
        const engine::gl::GlyphBitmap g = icons->glyph(48, false, cp);
        ASSERT_TRUE(g.present);
        ASSERT_GT(g.width, 10);
        ASSERT_GT(g.height, 10);
        EXPECT_GT(*std::max_element(g.alpha.begin(), g.alpha.end()), 200); // solid ink, not a faint box
        EXPECT_LE(g.top, m.ascent + 1);
    }

    auto display = engine::web::StbGlyphRasterizer::open(kDisplayFont, {}, error);
    ASSERT_TRUE(display) << error;
    const engine::gl::GlyphBitmap a = display->glyph(40, false, U'A');
    ASSERT_TRUE(a.present);
    EXPECT_FALSE(a.alpha.empty());
}

} // namespace
