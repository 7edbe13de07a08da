/*
 * Checks the quads and clip commands that a tree of widgets turns into: their order, what is left
 * out, scaling, masking, tinting, fading and rotation. The tests build canvases and boxes through
 * the fixture, call Draw and read the returned list. A box is one quad of four vertices, so the
 * box drawn n-th, counting from 0, starts at vertex 4n. The order tests give their boxes different
 * red values and compare the reds that come back.
 */
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "tests/ui/UIDrawListProbe.h"
#include "tests/ui/UIFixture.h"

namespace {
class DrawOrder : public UITest {
protected:
    // The red channel of each quad's first vertex, in drawing order.
    static std::vector<int> Reds(const UIDrawList& list) {
        std::vector<int> reds;
        for (size_t i = 0; i < list.vertices.size(); i += 4) reds.push_back(list.vertices[i].r);
        return reds;
    }
    // Dividing by 255 makes the number come back unchanged from the vertex: Red(50) is read by
    // Reds as 50. Keep r between 0 and 255.
    static Color Red(int r) { return {static_cast<float>(r) / 255.0f, 0, 0, 1}; }
};
}  // namespace

TEST_F(DrawOrder, CanvasesBySortOrderThenWidgetsInHierarchyOrder) {
    Object* top = MakeCanvas(5, "top");  // created first, drawn last
    MakeBox("top box", top, 0, 0, 10, 10, Red(50));
    Object* canvas = MakeCanvas(0);
    Object* parent = MakeBox("parent", canvas, 0, 0, 100, 100, Red(10));
    MakeBox("child", parent, 0, 0, 10, 10, Red(20));
    MakeBox("sibling", canvas, 0, 0, 10, 10, Red(30));
    // Created after the sibling but expected before it (25 ahead of 30), which tells a depth-first
    // walk of the tree from creation order.
    MakeBox("grandchild", scene().Find("child"), 0, 0, 5, 5, Red(25));
    EXPECT_EQ(Reds(Draw()), (std::vector<int>{10, 20, 25, 30, 50}));
}

TEST_F(DrawOrder, SkipsInactiveObjectsDisabledGraphicsAndDisabledCanvases) {
    Object* canvas = MakeCanvas();
    Object* hidden = MakeBox("hidden", canvas, 0, 0, 10, 10, Red(10));
    MakeBox("under hidden", hidden, 0, 0, 10, 10, Red(20));
    // Deactivating an object takes its whole subtree out, so neither 10 nor 20 appears. Disabling
    // a graphic, as below, removes that one quad and leaves the children.
    hidden->SetActive(false);
    Object* disabled = MakeBox("disabled", canvas, 0, 0, 10, 10, Red(30));
    disabled->GetComponent<Image>()->SetEnabled(false);
    MakeBox("under disabled", disabled, 0, 0, 10, 10, Red(40));  // still drawn
    Object* off = MakeCanvas(1, "off");
    MakeBox("on a disabled canvas", off, 0, 0, 10, 10, Red(50));
    off->GetComponent<Canvas>()->SetEnabled(false);
    Object* destroyed = MakeBox("destroyed", canvas, 0, 0, 10, 10, Red(60));
    Object::Destroy(destroyed);
    EXPECT_EQ(Reds(Draw()), (std::vector<int>{40}));
}

TEST_F(DrawOrder, ScalesToTheScreenAndClipsToMasks) {
    SetScreen(2400, 1080);
    Object* canvas = MakeCanvas();
    Object* list = MakeBox("list", canvas, 100, 100, 200, 200, Red(10));
    list->AddComponent<RectMask>();
    MakeBox("row", list, 0, 0, 400, 50, Red(20));
    MakeBox("after the list", canvas, 0, 0, 10, 10, Red(30));
    const UIDrawList drawn = Draw();
    EXPECT_EQ(drawn.screenWidth, 2400);
    ASSERT_EQ(drawn.commands.size(), 2u);  // the masked list and its row, then the rest
    // The list spans 100 to 300 in reference units, 150 to 450 pixels at scale 1.5. The clip
    // counts y from the top, so its upper edge is 1080 - 450 = 630.
    EXPECT_EQ(drawn.commands[0].clip, (UIDrawList::ClipRect{150, 630, 300, 300}));
    EXPECT_EQ(drawn.commands[1].clip, (UIDrawList::ClipRect{0, 0, 2400, 1080}));
    // The row's quad is 1.5 times its reference size; the clip cuts what passes the list.
    UIDrawList row;
    // The list's own quad takes vertices 0 to 3, so the row's are 4 to 7.
    row.vertices.assign(drawn.vertices.begin() + 4, drawn.vertices.begin() + 8);
    EXPECT_EQ(UIDrawListProbe{row}.Bounds(), UIRect(150, 1080 - 75 - 150, 150 + 600, 1080 - 150));
}

TEST_F(DrawOrder, APressedButtonIsTintedAndAnAnimatorFadesItsSubtree) {
    Object* canvas = MakeCanvas();
    Object* box = MakeBox("button", canvas, 100, 100, 100, 100);
    auto* button = box->AddComponent<Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    Down(Screen(150, 150));
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(Draw().vertices[0].r, 128);
    Up(Screen(150, 150));
    EXPECT_EQ(Draw().vertices[0].r, 255);
    button->interactable = false;
    EXPECT_EQ(Draw().vertices[0].a, 128);  // disabledColor's half alpha

    Object* countdown = MakeBox("countdown", canvas, 500, 300, 100, 100);
    MakeBox("digit", countdown, 0, 0, 50, 50);
    auto* animator = countdown->AddComponent<Animator>();
    animator->clips.push_back({"Fade", 1, 1, 0, 1, 1});
    animator->SetTrigger("Fade");
    for (int i = 0; i < 31; ++i) runtime.Tick(kFrame);
    const UIDrawList faded = Draw();
    // Vertices 0 to 3 belong to the button. The countdown starts at 4 and its digit at 8, and both
    // must be about half faded although only the countdown has an animator.
    EXPECT_NEAR(faded.vertices[4].a, 128, 3);
    EXPECT_NEAR(faded.vertices[8].a, 128, 3);
}

TEST_F(DrawOrder, TurnsAWidgetAndItsChildrenAboutItsPivotByTheirZRotation) {
    Object* canvas = MakeCanvas();
    // A 10 × 100 needle standing on its pivot at (200, 200) from the lower left; a 10 × 10 tip
    // at its top.
    Object* needle = MakeWidget("needle", canvas, {0, 0}, {0, 0}, {200, 200}, {10, 100}, {0.5f, 0});
    needle->AddComponent<Image>()->color = Red(10);
    Object* tip = MakeWidget("tip", needle, {0.5f, 1}, {0.5f, 1}, {0, 0}, {10, 10}, {0.5f, 0});
    tip->AddComponent<Image>()->color = Red(20);
    needle->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
    const UIDrawList drawn = Draw();
    ASSERT_EQ(drawn.vertices.size(), 8u);
    // Screen pixels, y down: the pivot at (200, 520); the needle now points left.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = 0; i < 4; ++i) {
        minX = std::min(minX, drawn.vertices[i].x);
        maxX = std::max(maxX, drawn.vertices[i].x);
        minY = std::min(minY, drawn.vertices[i].y);
        maxY = std::max(maxY, drawn.vertices[i].y);
    }
    // Upright, the needle covers x 195 to 205 and height 200 to 300. Turned left about its pivot
    // it covers x 100 to 200 and height 195 to 205, which is y 515 to 525 from the top.
    EXPECT_NEAR(minX, 100, 0.01f);
    EXPECT_NEAR(maxX, 200, 0.01f);
    EXPECT_NEAR(minY, 515, 0.01f);
    EXPECT_NEAR(maxY, 525, 0.01f);
    // The tip turned with it, about the needle's pivot: beyond its left end.
    for (size_t i = 4; i < 8; ++i) EXPECT_LE(drawn.vertices[i].x, 100.01f);
}
