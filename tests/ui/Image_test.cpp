/*
 * Draws one image on a canvas and checks the triangles it produces, with no window or pixels
 * involved. Each test changes the image's fields and calls Draw again, and the probe reduces the
 * new list to an area and a bounding rectangle. The rectangles are in screen pixels with y down,
 * while the box and the shadow offset are given in canvas units with y up.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/ui/UIDrawListProbe.h"
#include "tests/ui/UIFixture.h"

namespace {
class ImageGeometry : public UITest {
protected:
    // A 200 × 200 box whose screen rectangle is x 100..300, y 420..620.
    Image* MakeImage() { return MakeBox("gauge", MakeCanvas(), 100, 100, 200, 200)->GetComponent<Image>(); }
};
}  // namespace

TEST_F(ImageGeometry, FillsCoverTheRightFractionFromTheRightOrigin) {
    using M = Image::FillMethod;
    // Area and bounds are both needed: a radial eighth and a radial quarter from the top have the
    // same bounds, but the eighth covers half as much.
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float area;     // fraction of the box
        UIRect bounds;  // screen pixels
    };
    // A horizontal 0.3 of 200 pixels is 60, so it spans x 100 to 160 from the left or 240 to 300
    // from the right. Radial fills turn about the centre (200, 520). An eighth from the top ends
    // at the corner, a triangle of 100 * 100 / 2 = 5000 pixels, which is 0.125 of 40000.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, Image::kOriginLeft, true, 0.3f, 0.3f, {100, 420, 160, 620}},
        {"horizontal from the right", M::Horizontal, Image::kOriginRight, true, 0.3f, 0.3f, {240, 420, 300, 620}},
        {"vertical from the bottom", M::Vertical, Image::kOriginBottom, true, 0.25f, 0.25f, {100, 570, 300, 620}},
        {"vertical from the top", M::Vertical, Image::kOriginTop, true, 0.25f, 0.25f, {100, 420, 300, 470}},
        {"radial quarter from the top, clockwise", M::Radial360, Image::kRadialTop, true, 0.25f, 0.25f, {200, 420, 300, 520}},
        {"radial quarter from the top, anticlockwise", M::Radial360, Image::kRadialTop, false, 0.25f, 0.25f, {100, 420, 200, 520}},
        {"radial quarter from the bottom, clockwise", M::Radial360, Image::kRadialBottom, true, 0.25f, 0.25f, {100, 520, 200, 620}},
        {"radial eighth to the corner", M::Radial360, Image::kRadialTop, true, 0.125f, 0.125f, {200, 420, 300, 520}},
        {"radial half from the left", M::Radial360, Image::kRadialLeft, true, 0.5f, 0.5f, {100, 420, 300, 520}},
        {"radial three quarters", M::Radial360, Image::kRadialRight, true, 0.75f, 0.75f, {100, 420, 300, 620}},
        {"radial full", M::Radial360, Image::kRadialBottom, true, 1, 1, {100, 420, 300, 620}},
    };
    Image* image = MakeImage();
    // The same image is reused, so each case sets all four fill fields and nothing carries over
    // from the case before.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const UIDrawList list = Draw();
        const UIDrawListProbe probe{list};
        EXPECT_NEAR(probe.Area(), c.area * 200 * 200, 1) << c.name;
        const UIRect b = probe.Bounds();
        EXPECT_NEAR(b.xMin, c.bounds.xMin, 1e-3f) << c.name;
        EXPECT_NEAR(b.yMin, c.bounds.yMin, 1e-3f) << c.name;
        EXPECT_NEAR(b.xMax, c.bounds.xMax, 1e-3f) << c.name;
        EXPECT_NEAR(b.yMax, c.bounds.yMax, 1e-3f) << c.name;
    }
    image->fillAmount = 0;
    // An empty fill has to give no triangles at all, not ones of zero area.
    EXPECT_EQ(Draw().triangleCount(), 0);
}

TEST_F(ImageGeometry, RoundedCornersAndTheSoftShadow) {
    Image* image = MakeImage();
    image->cornerRadius = 40;
    // The corners lose (4 - pi) * 1600, about 1373 pixels, which leaves about 38627. The tolerance
    // of 40 covers arcs built from straight edges.
    EXPECT_NEAR(UIDrawListProbe{Draw()}.Area(), 200 * 200 - (4 - std::numbers::pi_v<float>) * 40 * 40, 40)
        << "four quarter circles cut from the corners";

    image->cornerRadius = 0;
    image->shadow = true;
    image->shadowOffset = {0, -10};  // 10 below
    image->shadowSoftness = 20;
    const UIDrawList list = Draw();
    const UIRect b = UIDrawListProbe{list}.Bounds();
    // Half the softness, 10 pixels, spreads to each side, giving x 90 to 310. Moving down by 10
    // cancels the spread at the top, which stays at 420, and doubles it at the bottom: 620 + 10 +
    // 10 = 640.
    EXPECT_EQ(b, UIRect(90, 420, 310, 640));  // 10 either side, fading out past the bottom
    // The shadow comes first (under the panel) and fades to clear at its outer edge.
    EXPECT_LT(list.vertices.front().a, 255);
    int clear = 0;
    for (const auto& v : list.vertices) clear += v.a == 0;
    EXPECT_GT(clear, 0);
    EXPECT_EQ(list.vertices.back().a, 255);  // the panel itself on top
}

TEST_F(ImageGeometry, SpriteCoordinatesSpanTheSpriteRegion) {
    Image* image = MakeImage();
    image->sprite = {5, {0.5f, 0.25f}, {1, 0.75f}};
    const UIDrawList list = Draw();
    // A plain sprite must fit in a single command, so its texture is bound once for the whole
    // image.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, 5);
    // The checks treat every vertex as lying on an outer edge, which holds for an unfilled,
    // square-cornered image: an x other than 100 is the right edge and a y other than 620 the top.
    for (const auto& v : list.vertices) {
        // Left edge at u 0.5, bottom edge (screen y 620) at v 0.25.
        EXPECT_FLOAT_EQ(v.u, v.x == 100 ? 0.5f : 1);
        EXPECT_FLOAT_EQ(v.v, v.y == 620 ? 0.25f : 0.75f);
    }
}
