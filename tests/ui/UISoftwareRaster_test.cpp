/*
 * Renders draw lists in memory and checks the resulting pixels, without a window. The first test
 * goes the whole way from widgets through the draw list to pixels and a PNG file, counting pixels
 * by colour and place. The second builds a small list by hand to pin down blending and clipping
 * exactly.
 */
#include "platform/ui/UISoftwareRaster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {
// The thresholds leave out blends of red and white, so soft letter edges count as neither colour.
bool IsRed(const Color& c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
bool IsWhite(const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

class Picture : public UITest {};
}  // namespace

TEST_F(Picture, ARedPanelWithAWhiteLabel) {
    Object* canvas = MakeCanvas();
    Object* panel = MakeBox("panel", canvas, 340, 260, 600, 200, Color::red());  // screen x 340..940, y 260..460
    panel->GetComponent<Image>()->cornerRadius = 24;
    Object* label = MakeWidget("label", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "FINISH";
    text->fontSize = 96;
    text->alignment = TextAnchor::MiddleCenter;

    UISoftwareRaster raster(1280, 720);
    raster.Clear(Color::black());
    raster.Draw(Draw());

    int red = 0, white = 0, whiteOutside = 0, other = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Color c = raster.Pixel(x, y);
            const bool inside = x >= 340 && x < 940 && y >= 260 && y < 460;
            if (IsRed(c)) ++red;
            else if (IsWhite(c)) (inside ? white : whiteOutside) += 1;
            else if (!inside && !(c == Color::black())) ++other;
        }
    EXPECT_TRUE(IsRed(raster.Pixel(360, 280)));      // inside, away from the letters
    // The corner's arc is centred 24 pixels in, at (364, 284). This pixel is about 32 pixels from
    // there, beyond the radius.
    EXPECT_TRUE(raster.Pixel(341, 261) == Color::black());  // the rounded corner is cut
    EXPECT_TRUE(raster.Pixel(200, 100) == Color::black());
    // The letters may cover less than half of the panel's 120000 pixels.
    EXPECT_GT(red, 600 * 200 / 2);
    EXPECT_GT(white, 5000);  // six 96-pixel capitals
    EXPECT_EQ(whiteOutside, 0);
    EXPECT_EQ(other, 0);

    // A headless screenshot of it.
    const std::string path = ::testing::TempDir() + "ui_picture.png";
    ASSERT_TRUE(raster.WritePng(path));
    std::ifstream png(path, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    // The first byte of a PNG file is not a letter; the name follows in bytes 1 to 3.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::remove(path.c_str());
}

TEST(SoftwareRaster, BlendsOnceAlongSharedEdgesAndKeepsToTheClip) {
    UIDrawList list;
    list.screenWidth = 8;
    list.screenHeight = 8;
    // The clip ends at x = 6 while the quad reaches 8, so the last two columns must stay black.
    const UIDrawList::ClipRect clip{0, 0, 6, 8};
    const std::uint32_t base = list.Begin(UIDrawList::kWhiteTexture, clip);
    const Color halfWhite{1, 1, 1, 0.5f};
    list.AddVertex(0, 0, 0, 0, halfWhite);
    list.AddVertex(8, 0, 0, 0, halfWhite);
    list.AddVertex(8, 8, 0, 0, halfWhite);
    list.AddVertex(0, 8, 0, 0, halfWhite);
    // The quad becomes two triangles that share a diagonal. A pixel there blended twice would read
    // 0.75 and one left out 0; half white over black, once, is 0.5.
    list.AddQuad(base, base + 1, base + 2, base + 3);

    UISoftwareRaster raster(8, 8);
    raster.Clear(Color::black());
    raster.Draw(list);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color c = raster.Pixel(x, y);
            EXPECT_NEAR(c.r, x < 6 ? 0.5f : 0, 0.01f) << x << "," << y;  // the diagonal no darker or lighter
        }
}
