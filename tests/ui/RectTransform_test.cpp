/*
 * Checks the rectangles that anchors, pivot, position and size produce, in canvas units with y up
 * and once in screen pixels. Widgets are built under a canvas, then the canvas size, the parent,
 * the transform or a tween is changed and the rectangle is read again, so the tests also show that
 * layout follows later changes. Expected edges are worked out by hand and compared within a
 * thousandth of a unit.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/Tween.h"
#include "tests/ui/UIFixture.h"

namespace {
void ExpectRect(const UIRect& actual, const UIRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.xMin, expected.xMin, 1e-3f) << what;
    EXPECT_NEAR(actual.yMin, expected.yMin, 1e-3f) << what;
    EXPECT_NEAR(actual.xMax, expected.xMax, 1e-3f) << what;
    EXPECT_NEAR(actual.yMax, expected.yMax, 1e-3f) << what;
}

class Layout : public UITest {};
}  // namespace

TEST_F(Layout, PlacesStretchedCornerAndCentredWidgetsOnBothScreens) {
    // Each horizontal edge is a constant plus a share of the canvas width, so one row serves both
    // screens. The top-right corner has xMin = -220 + W, which is 1060 at W = 1280 and 1380 at W =
    // 1600.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        // Expected canvas rectangle for a canvas W units wide (720 high): x = a + b·W.
        float x0a, x0b, y0, x1a, x1b, y1;
    };
    // On a stretched axis the size is added to the distance between the anchors. The top bar's -40
    // gives W - 40, from 20 to W - 20, and the left column's -100 leaves 620 of 720, from 50 to
    // 670.
    const Case cases[] = {
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 0, 0, 0, 0, 1, 720},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, -220, 1, 600, -20, 1, 700},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {96, 96}, 20, 0, 20, 116, 0, 116},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}, -200, 0.5f, 260, 200, 0.5f, 460},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80}, 20, 0, 640, -20, 1, 720},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {300, -100}, 10, 0, 50, 310, 0, 670},
    };
    Object* canvas = MakeCanvas();
    for (const Case& c : cases) MakeWidget(c.name, canvas, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);

    // The canvas stays 720 units high: 1080 / 720 is a scale of 1.5, and 2400 / 1.5 makes it 1600
    // wide.
    for (const auto& [screenW, screenH, canvasW] : {std::tuple{1280, 720, 1280.0f}, std::tuple{2400, 1080, 1600.0f}}) {
        // The widgets were made once, before the loop, so the second pass checks that they move
        // with the new size.
        canvas->GetComponent<Canvas>()->SetScreenSize(screenW, screenH);
        for (const Case& c : cases) {
            const UIRect expected{c.x0a + c.x0b * canvasW, c.y0, c.x1a + c.x1b * canvasW, c.y1};
            ExpectRect(scene().Find(c.name)->GetComponent<RectTransform>()->rect(), expected,
                       std::string(c.name) + " at " + std::to_string(screenW));
        }
    }
    // The same corner in screen pixels at 2400 × 1080 (scale 1.5, y down).
    ExpectRect(scene().Find("top-right corner")->GetComponent<RectTransform>()->screenRect(), {2070, 30, 2370, 180},
               "top-right corner on screen");
}

TEST_F(Layout, StretchAndOffsetsDescribeTheSameEdges) {
    Object* canvas = MakeCanvas();
    auto* rect = MakeWidget("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    // The arguments are insets from left, bottom, right and top: 1280 - 30 = 1250 and 720 - 40 =
    // 680. The upper offsets read back negative because they are measured from the upper-right
    // anchor.
    rect->Stretch(10, 20, 30, 40);
    ExpectRect(rect->rect(), {10, 20, 1250, 680}, "stretched");
    EXPECT_EQ(rect->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect->offsetMax(), Vector2(-30, -40));
}

TEST_F(Layout, ChildrenFollowTheParentRectAndItsScale) {
    Object* canvas = MakeCanvas();
    Object* parent = MakeWidget("parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    parent->transform().SetLocalScale({2, 2, 1});
    // The parent's scale applies to both offset and size. From the parent's corner at (840, 460),
    // -10 becomes -20 and 50 × 20 becomes 100 × 40, giving 720..820 by 400..440.
    Object* child = MakeWidget("child", parent, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {1, 1});
    // A plain object between widgets passes its parent's rectangle on.
    Object* group = scene().CreateObject("group", &parent->transform());
    Object* grandchild = MakeWidget("grandchild", group, {0, 0}, {1, 1}, {0, 0}, {0, 0});

    ExpectRect(parent->GetComponent<RectTransform>()->rect(), {440, 260, 840, 460}, "parent scaled about its pivot");
    ExpectRect(child->GetComponent<RectTransform>()->rect(), {720, 400, 820, 440}, "child offset and size scaled");
    EXPECT_EQ(child->GetComponent<RectTransform>()->placement().scale, Vector2(2, 2));
    ExpectRect(grandchild->GetComponent<RectTransform>()->rect(), {440, 260, 840, 460}, "stretched through a plain object");
}

TEST_F(Layout, AnchoredPositionIsTheTransformsLocalPosition) {
    Object* canvas = MakeCanvas();
    Object* panel = MakeWidget("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rect = panel->GetComponent<RectTransform>();
    // The centre moves to (640 + 300, 360 - 40) = (940, 320), with 50 units to each side.
    panel->transform().SetLocalPosition({300, -40, 7});
    EXPECT_EQ(rect->anchoredPosition(), Vector2(300, -40));
    ExpectRect(rect->rect(), {890, 270, 990, 370}, "moved through the transform");
    // Only x and y are replaced; the depth of 7 set through the transform must survive.
    rect->SetAnchoredPosition({5, 6});
    EXPECT_EQ(panel->transform().localPosition(), Vector3(5, 6, 7));
}

TEST_F(Layout, AMoveTweenSlidesAPanelAndAScaleTweenGrowsIt) {
    Object* canvas = MakeCanvas();
    // Starts a full canvas width left of its resting place, with its centre at 640 - 1280 = -640.
    Object* panel = MakeWidget("panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {-1280, 0}, {400, 200});
    auto* rect = panel->GetComponent<RectTransform>();
    Tween::MoveLocal(*panel, {0, 0, 0}, 0.5f);
    runtime.Tick(kFrame);
    const float start = rect->rect().center().x;
    // Sixteen frames, about 0.27 s of the 0.5 s tween, have run after this loop, so the panel must
    // still be on its way. The next loop brings the total to 46 frames, past the end.
    for (int i = 0; i < 15; ++i) runtime.Tick(kFrame);
    const float midway = rect->rect().center().x;
    for (int i = 0; i < 30; ++i) runtime.Tick(kFrame);
    EXPECT_LT(start, midway);
    EXPECT_LT(midway, 640);
    ExpectRect(rect->rect(), {440, 260, 840, 460}, "slid in");

    Tween::Scale(*panel, {1.5f, 1.5f, 1}, 0.25f);
    // Twenty frames are 0.33 s, longer than the 0.25 s tween. 400 × 200 grows to 600 × 300 around
    // the unmoved centre (640, 360).
    for (int i = 0; i < 20; ++i) runtime.Tick(kFrame);
    ExpectRect(rect->rect(), {340, 210, 940, 510}, "grown about the pivot");
}
