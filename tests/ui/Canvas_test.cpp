/*
 * Checks how a canvas designed for 1280 by 720 adapts to other screens, and how points map between
 * the two spaces. Screen pixels count down from the top and canvas units up from the bottom, so
 * each conversion both scales and flips y.
 */
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/UIFixture.h"

namespace {
struct ScaleCase {
    int width, height;
    float match;
    float scale;
    float canvasWidth, canvasHeight;
};
}  // namespace

TEST(CanvasScale, MatchesWidthHeightOrTheirLogarithmicBlend) {
    // On 2400 by 1080 the width ratio is 2400 / 1280 = 1.875 and the height ratio 1080 / 720 =
    // 1.5. Match 0 takes the first and 1 the second; 0.5 averages their logarithms, which is the
    // square root of the product, about 1.677.
    const ScaleCase cases[] = {
        {1280, 720, 1, 1, 1280, 720},
        {2560, 1440, 1, 2, 1280, 720},
        {2400, 1080, 1, 1.5f, 1600, 720},    // wide phone, height kept
        {2400, 1080, 0, 1.875f, 1280, 576},  // wide phone, width kept
        {2400, 1080, 0.5f, std::sqrt(1.875f * 1.5f), 2400 / std::sqrt(1.875f * 1.5f), 1080 / std::sqrt(1.875f * 1.5f)},
        {1024, 768, 1, 768 / 720.0f, 960, 720},  // 4:3 tablet
    };
    for (const ScaleCase& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFactor(c.width, c.height, {1280, 720}, c.match), c.scale, 1e-4f) << c.width << "x" << c.height;
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        canvas.SetScreenSize(c.width, c.height);
        EXPECT_NEAR(canvas.size().x, c.canvasWidth, 1e-2f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_NEAR(canvas.size().y, c.canvasHeight, 1e-2f) << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(CanvasScale, StaysFiniteForAMinimisedWindow) {
    // A zero size has no finite logarithm, and canvas sizes are screen sizes divided by the scale,
    // so the result must stay finite and above zero.
    const float k = Canvas::ScaleFactor(0, 0, {1280, 720}, 1);
    EXPECT_TRUE(std::isfinite(k));
    EXPECT_GT(k, 0);
}

TEST(CanvasScale, ConvertsBetweenScreenPixelsAndCanvasUnits) {
    Canvas canvas;
    canvas.SetScreenSize(2400, 1080);  // scale 1.5
    EXPECT_EQ(canvas.ScreenToCanvas({0, 1080}), Vector2(0, 0));     // bottom-left corner
    EXPECT_EQ(canvas.ScreenToCanvas({2400, 0}), Vector2(1600, 720));  // top-right corner
    EXPECT_EQ(canvas.CanvasToScreen(Vector2{100, 100}), Vector2(150, 930));
    // The flip swaps the vertical edges: canvas top 300 becomes 1080 - 450 = 630, the smaller
    // screen y, and canvas bottom 100 becomes 930.
    EXPECT_EQ(canvas.CanvasToScreen(UIRect{100, 100, 200, 300}), UIRect(150, 630, 300, 930));
}
