/*
 * Checks font metrics, glyph quads and the fallbacks for missing files, both on the font directly
 * and through TextLayout. The first three tests need the DejaVu fonts installed, since they
 * compare with that family's own numbers; the last two name files that do not exist to force each
 * fallback. Glyph quads have y pointing down from the baseline, so ink above it has negative y.
 */
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include "platform/ui/TextLayout.h"
#include "tests/support/LogCapture.h"

namespace {
constexpr auto kBold = Font::Face::Bold;
constexpr auto kRegular = Font::Face::Regular;

// Measures through the layout rather than by adding advances, so the result includes kerning.
float Width(const Font& font, const char* text, float size, Font::Face face = kBold) {
    return TextLayout::Measure(font, text, {size, face}).x;
}
}  // namespace

TEST(FontFile, TheSystemFontHasDejaVuMetricsScalesLinearlyAndKerns) {
    const auto font = Font::Default();
    ASSERT_FALSE(font->builtIn()) << "fonts-dejavu-core is one of the game's set-up packages";
    // DejaVu Sans Bold: ascender 1901 and descender 483 of 2048 units an em, no line gap.
    EXPECT_NEAR(font->LineHeight(kBold, 32), 32 * (1901 + 483) / 2048.0f, 0.05f);
    // At size 32 this is about 29.7, and the line height above is 37.25.
    EXPECT_NEAR(font->Ascent(kBold, 32), 32 * 1901 / 2048.0f, 0.05f);

    EXPECT_GT(Width(*font, "WWW", 32), 2 * Width(*font, "iii", 32));
    EXPECT_NEAR(Width(*font, "Rickshaw Rally", 64), 2 * Width(*font, "Rickshaw Rally", 32), 1e-3f);
    EXPECT_GT(Width(*font, "Rickshaw", 32, kBold), Width(*font, "Rickshaw", 32, kRegular));
    EXPECT_LT(font->Kerning(kBold, 'A', 'V', 32), 0);
    // The layout must apply the negative kerning of the pair, which makes "AV" narrower than its
    // two advances added up.
    EXPECT_LT(Width(*font, "AV", 32), font->Advance(kBold, 'A', 32) + font->Advance(kBold, 'V', 32));
    EXPECT_NEAR(TextLayout::Measure(*font, "one\ntwo\nthree", {32, kBold}).y, 3 * font->LineHeight(kBold, 32), 1e-3f);
}

TEST(FontFile, CharactersItLacksDrawAsTheReplacementGlyph) {
    const auto font = Font::Default();
    EXPECT_TRUE(font->HasGlyph(kBold, U'₹'));
    EXPECT_TRUE(font->HasGlyph(kRegular, U'ë'));
    EXPECT_FALSE(font->HasGlyph(kBold, U'字'));
    Font::GlyphQuad missing, replacement, space;
    // A missing character still yields a quad, so text keeps a visible mark in its place. The same
    // left atlas coordinate as U+FFFD shows that the two share a cell.
    ASSERT_TRUE(font->Quad(kBold, U'字', 48, missing));
    ASSERT_TRUE(font->Quad(kBold, 0xFFFD, 48, replacement));
    EXPECT_EQ(missing.u0, replacement.u0);
    // A space has no ink, so there is no quad to draw, but its advance still moves the pen.
    EXPECT_FALSE(font->Quad(kBold, U' ', 48, space));
    EXPECT_GT(font->Advance(kBold, U' ', 48), 0);
}

TEST(FontFile, GlyphQuadsScaleFromTheNearestBakedSize) {
    const auto font = Font::Default();
    Font::GlyphQuad at48, at96;
    ASSERT_TRUE(font->Quad(kBold, 'H', 48, at48));
    ASSERT_TRUE(font->Quad(kBold, 'H', 96, at96));
    // A capital sits on the baseline (y 0) and rises to about the cap height (0.73 em).
    EXPECT_NEAR(at48.y1, 0, 1);
    // 0.73 of 48 is about 35 pixels; the tolerance leaves room for the padding and rounding of a
    // baked glyph.
    EXPECT_NEAR(-at48.y0, 0.73f * 48, 2);
    EXPECT_NEAR(at96.y0, 2 * at48.y0, 2);
    // Its atlas cell holds ink.
    const FontAtlas& atlas = *font->atlas();
    // Texture coordinates run from 0 to 1, so the middle of the quad is multiplied by the atlas
    // size to find the pixel.
    const int x = static_cast<int>((at48.u0 + at48.u1) * 0.5f * atlas.width);
    const int y = static_cast<int>((at48.v0 + at48.v1) * 0.5f * atlas.height);
    EXPECT_EQ(atlas.At(x, y), 255);  // the middle of the H's crossbar
}

TEST(FontFile, AMissingFileCostsOneLogLineAndGivesTheBlockFont) {
    // The capture has to exist before the load, or the warning would be missed. Both paths are
    // missing, yet just the bold one is reported, because without it the whole font is replaced.
    LogCapture log;
    const auto font = Font::Load("/nonexistent/Bold.ttf", "/nonexistent/Regular.ttf");
    ASSERT_TRUE(font->builtIn());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font: cannot read /nonexistent/Bold.ttf; using the built-in block font"));

    // Block letters: 6 units a capital's advance, 10 units an em, 1.2 em a line.
    EXPECT_FLOAT_EQ(Width(*font, "ABC", 40), 3 * 24);
    // At size 40 one unit is 4 pixels: a capital advances 6 * 4 = 24 and a line takes 1.2 * 40 =
    // 48.
    EXPECT_FLOAT_EQ(TextLayout::Measure(*font, "A\nB", {40, kBold}).y, 2 * 48);
    EXPECT_EQ(Width(*font, "ABC", 40, kRegular), Width(*font, "ABC", 40, kBold));
    Font::GlyphQuad a, box, space;
    EXPECT_TRUE(font->Quad(kBold, 'A', 40, a));
    EXPECT_NEAR(a.y1 - a.y0, 28, 1e-3f);  // a 7-unit capital
    // A letter outside the block set still gets a drawable quad, unlike the space below.
    EXPECT_TRUE(font->Quad(kBold, U'ë', 40, box));
    EXPECT_FALSE(font->Quad(kBold, ' ', 40, space));
}

TEST(FontFile, AMissingRegularFaceLetsTheBoldFaceStandIn) {
    LogCapture log;
    // With the bold file readable the font is not replaced as a whole; regular text measures
    // exactly as bold.
    const auto font = Font::Load(Font::kSystemBoldPath, "/nonexistent/Regular.ttf");
    EXPECT_FALSE(font->builtIn());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Font: cannot read /nonexistent/Regular.ttf; bold text stands in for regular"));
    EXPECT_EQ(Width(*font, "Rickshaw", 32, kRegular), Width(*font, "Rickshaw", 32, kBold));
}
