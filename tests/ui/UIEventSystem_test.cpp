/*
 * Sends pointer events at known screen positions and checks which widget gets them and what the
 * event system returns. Buttons add to counters held by the tests, so presses, releases and clicks
 * can be told apart. A press picks the topmost enabled graphic under the pointer and stays with
 * its button until a release or cancel of the same pointer id; a click also needs the release to
 * be over the button. The return value says whether the interface took the event, so a press can
 * be taken with no callback run.
 */
#include "platform/ui/UIEventSystem.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {
class Events : public UITest {
protected:
    struct Counts {
        int down = 0, up = 0, clicks = 0;
    };
    // The callbacks keep a reference to the counters, so these must live as long as events can
    // still reach the button.
    Button* MakeButton(const std::string& name, Object* parent, float x, float y, float w, float h, Counts& counts) {
        auto* button = MakeBox(name, parent, x, y, w, h)->AddComponent<Button>();
        button->onPointerDown.push_back([&counts] { ++counts.down; });
        button->onPointerUp.push_back([&counts] { ++counts.up; });
        button->onClick.push_back([&counts] { ++counts.clicks; });
        return button;
    }
};
}  // namespace

TEST_F(Events, TheTopmostWidgetUnderThePointerTakesThePress) {
    Counts high, back, front, outside;
    // Created first but sorted above the other canvas.
    Object* overlay = MakeCanvas(1, "overlay");
    MakeButton("high", overlay, 600, 600, 100, 100, high);
    // Made after the overlay but with the lower sorting order, so creation order alone would pick
    // the wrong canvas for the tap at (650, 650).
    Object* canvas = MakeCanvas(0);
    MakeButton("back", canvas, 100, 100, 200, 200, back);
    MakeButton("front", canvas, 250, 250, 200, 200, front);  // later sibling: drawn over "back"
    MakeButton("under the overlay", canvas, 600, 600, 100, 100, outside);

    // "back" spans 100..300 and "front" 250..450 on both axes, so they share 250..300.
    Tap(Screen(280, 280));  // where back and front overlap
    Tap(Screen(120, 120));  // back only
    Tap(Screen(650, 650));  // overlay canvas over the other
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks, 1);
    EXPECT_EQ(high.clicks, 1);
    EXPECT_EQ(outside.clicks, 0);
    EXPECT_FALSE(Down(Screen(1000, 100)));  // nothing there: the game may use the touch
    EXPECT_EQ(events.Raycast(scene(), Screen(280, 280)), scene().Find("front"));
}

TEST_F(Events, APanelInFrontSwallowsThePressAndALabelPassesItToItsButton) {
    Counts labelled, covered, disabled;
    Object* canvas = MakeCanvas();
    Button* button = MakeButton("labelled", canvas, 100, 100, 200, 100, labelled);
    // The stretched text covers the whole button and is hit first; the press has to pass up to the
    // parent for the click to count.
    Object* label = MakeWidget("label", &button->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label->AddComponent<Text>()->text = "GO";
    MakeButton("covered", canvas, 500, 100, 200, 100, covered);
    // Spans x 450..750 and y 50..250, right over the button at 500..700 by 100..200. Being half
    // transparent does not let presses through.
    MakeBox("panel", canvas, 450, 50, 300, 200, Color{0, 0, 0, 0.5f});
    Button* off = MakeButton("not interactable", canvas, 900, 100, 200, 100, disabled);
    off->interactable = false;

    Tap(Screen(150, 150));
    EXPECT_EQ(labelled.clicks, 1);
    EXPECT_TRUE(Down(Screen(600, 150)));  // the panel takes it...
    Up(Screen(600, 150));
    EXPECT_EQ(covered.down + covered.clicks, 0);  // ...and the button behind gets nothing
    // A button that is not interactable still takes the press, so it does not fall through to the
    // game, but none of its callbacks run.
    EXPECT_TRUE(Down(Screen(950, 150)));
    Up(Screen(950, 150));
    EXPECT_EQ(disabled.down + disabled.up + disabled.clicks, 0);
}

TEST_F(Events, WidgetsUnderAnInactiveParentGetNothing) {
    Counts behind, hidden, held;
    Object* canvas = MakeCanvas();
    MakeButton("behind", canvas, 100, 100, 200, 200, behind);
    Object* group = MakeWidget("group", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    MakeButton("hidden", group, 100, 100, 200, 200, hidden);
    group->SetActive(false);
    Tap(Screen(150, 150));
    EXPECT_EQ(hidden.down + hidden.clicks, 0);
    EXPECT_EQ(behind.clicks, 1);  // the hidden one blocks nothing either

    // Hidden while held: the release reaches nobody and the press state is gone.
    Object* panel = MakeWidget("panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Button* pedal = MakeButton("pedal", panel, 600, 100, 100, 100, held);
    Down(Screen(650, 150));
    EXPECT_TRUE(pedal->isPressed());
    // Deactivating the parent in mid-press must drop the press. Otherwise the pedal would still
    // read as held once the panel is active again.
    panel->SetActive(false);
    Up(Screen(650, 150));
    panel->SetActive(true);
    EXPECT_EQ(held.down, 1);
    EXPECT_EQ(held.up + held.clicks, 0);
    EXPECT_FALSE(pedal->isPressed());
    EXPECT_EQ(events.pressCount(), 0);

    // A disabled graphic is no target.
    scene().Find("behind")->GetComponent<Image>()->SetEnabled(false);
    // The button component is still active here; it is the disabled image that leaves nothing to
    // hit.
    EXPECT_FALSE(Down(Screen(150, 150)));
}

TEST_F(Events, AReleaseOutsideTheButtonEndsThePressWithoutAClick) {
    Counts counts;
    Object* canvas = MakeCanvas();
    Button* button = MakeButton("button", canvas, 100, 100, 200, 100, counts);
    EXPECT_TRUE(Down(Screen(150, 150)));
    EXPECT_TRUE(button->isPressed());
    // The press belongs to the button where it began, so moves and the release are still taken
    // although (500, 500) is empty.
    EXPECT_TRUE(Move(Screen(500, 500)));
    EXPECT_TRUE(Up(Screen(500, 500)));
    EXPECT_EQ(counts.down, 1);
    EXPECT_EQ(counts.up, 1);
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_FALSE(button->isPressed());

    // Sliding off and back on before letting go still clicks.
    Down(Screen(150, 150));
    Move(Screen(500, 500));
    Move(Screen(160, 160));
    Up(Screen(160, 160));
    // Where the pointer is at release decides the click, not the path it took; the first press,
    // released outside, added none.
    EXPECT_EQ(counts.clicks, 1);
}

TEST_F(Events, SeveralFingersHoldSeveralButtons) {
    Counts gas, brake;
    Object* canvas = MakeCanvas();
    Button* gasPedal = MakeButton("gas", canvas, 1100, 20, 150, 150, gas);
    Button* brakePedal = MakeButton("brake", canvas, 30, 20, 150, 150, brake);
    // Presses are kept by pointer id, so releasing finger 1 leaves the brake held by finger 2.
    Down(Screen(1150, 80), 1);
    Down(Screen(100, 80), 2);
    EXPECT_TRUE(gasPedal->isPressed());
    EXPECT_TRUE(brakePedal->isPressed());
    Up(Screen(1150, 80), 1);
    EXPECT_FALSE(gasPedal->isPressed());
    EXPECT_TRUE(brakePedal->isPressed());
    events.Pointer(scene(), {PointerEvent::Type::Cancel, 2, Screen(100, 80)});
    EXPECT_FALSE(brakePedal->isPressed());
    EXPECT_EQ(gas.clicks, 1);
    // Cancelling still reports the pointer as up, so code that acts while a pedal is held gets its
    // end signal.
    EXPECT_EQ(brake.up, 1);
    EXPECT_EQ(brake.clicks, 0);  // a cancelled touch never clicks
}

TEST_F(Events, HitsFollowTheScaledCanvasAndItsMasks) {
    // Set before any position is computed, because Screen() converts with this size.
    SetScreen(2400, 1080);  // canvas 1600 × 720 at 1.5 pixels a unit
    Counts corner, clipped;
    Object* canvas = MakeCanvas();
    Object* pause = MakeWidget("pause", canvas, {1, 1}, {1, 1}, {-20, -20}, {96, 96}, {1, 1});
    pause->AddComponent<Image>();
    pause->AddComponent<Button>()->onClick.push_back([&] { ++corner.clicks; });
    // The 20-unit margin is 30 pixels and half of 96 units is 72 pixels, so the centre is at
    // (2298, 102), with y counted from the top.
    Tap({2400 - 30 - 72, 30 + 72});  // the button's centre in screen pixels
    // The button's left edge is at 1600 - 20 - 96 = 1484 units; this taps at 1483.
    Tap(Screen(1600 - 20 - 97, 720 - 20 - 48));  // just left of it
    EXPECT_EQ(corner.clicks, 1);

    Object* list = MakeBox("list", canvas, 100, 100, 200, 200);
    list->AddComponent<RectMask>();
    // The row spans y 250..350 on the canvas while the mask ends at 300, so 330 is clipped and 270
    // is not.
    MakeButton("row", list, 0, 150, 200, 100, clipped);  // its top half sticks out of the mask
    Tap(Screen(200, 330));
    EXPECT_EQ(clipped.clicks, 0);
    Tap(Screen(200, 270));
    EXPECT_EQ(clipped.clicks, 1);
}
