// The browser's glyphs: each bitmap must sit where the atlas puts it (its own top above the baseline),
// missing code points and bad font files must be told apart from good ones.
#include "platform/backend/web/stb_glyph_rasterizer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>


namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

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

} // namespace
