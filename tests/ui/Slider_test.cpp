/*
 * Presses, drags and sets a slider, then checks its value, its fill and handle, and what its
 * listener hears. The track spans x 100..500 for values 0 to 10, so 40 pixels make one unit. The
 * listener appends to a vector, which lets the tests compare the exact sequence of reported
 * values.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UIFixture.h"

namespace {
class Sliders : public UITest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas();
        Object* track = MakeBox("volume", canvas, 100, 100, 400, 40);  // x 100..500
        slider = track->AddComponent<Slider>();
        slider->maxValue = 10;
        Object* fill = MakeWidget("fill", track, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
        fill->AddComponent<Image>()->color = Color::green();
        Object* handle = MakeWidget("handle", track, {0, 0}, {0, 1}, {0, 0}, {40, 0});
        handle->AddComponent<Image>();
        slider->fillRect = fill->GetComponent<RectTransform>();
        slider->handleRect = handle->GetComponent<RectTransform>();
        slider->onValueChanged.push_back([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};
}  // namespace

TEST_F(Sliders, PressAndDragSetTheValueFromThePointer) {
    // (200 - 100) / 400 of the range of 10 is 2.5.
    Down(Screen(200, 120));  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Move(Screen(400, 300));  // only x matters while dragging
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    // Past either end of the track the drag goes on and the value stops at the limit.
    Move(Screen(900, 120));
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Move(Screen(0, 120));
    EXPECT_FLOAT_EQ(slider->value(), 0);
    Up(Screen(0, 120));
    Move(Screen(300, 120));  // released: no more drag
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10, 0}));
}

TEST_F(Sliders, WholeNumbersRoundAndTheFillAndHandleFollow) {
    slider->wholeNumbers = true;
    // (208 - 100) / 400 × 10 = 2.7, which rounds to 3.
    Down(Screen(208, 120));  // 2.7
    EXPECT_FLOAT_EQ(slider->value(), 3);
    Up(Screen(208, 120));
    slider->SetValue(2.5f);  // halves to even
    EXPECT_FLOAT_EQ(slider->value(), 2);
    // The value is shown by moving anchors: 2 of 10 is 0.2, and 100 + 0.2 × 400 = 180 is both the
    // fill's right edge and the handle's centre.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.2f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.2f);
    EXPECT_NEAR(slider->fillRect->rect().xMax, 180, 1e-3f);
    EXPECT_NEAR(slider->handleRect->rect().center().x, 180, 1e-3f);
}

TEST_F(Sliders, ClampsAndTellsListenersOnlyOfRealChanges) {
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(10);
    slider->SetValueWithoutNotify(4);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // 99 is heard as the clamped 10; the repeated 10 and the silent 4 add nothing.
    EXPECT_EQ(heard, (std::vector<float>{10}));
}
