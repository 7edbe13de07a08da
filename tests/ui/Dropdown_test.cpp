/*
 * Taps a dropdown as a player would and checks the open list, the chosen value, the caption and
 * the callback. Positions are given in canvas units with y up and go through Screen to become tap
 * points. The list takes its place from the box, so the fixture's y decides whether it opens below
 * or above.
 */
#include "platform/ui/Dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {
class Dropdowns : public UITest {
protected:
    Dropdown* MakeDropdown(float y) {
        canvas = MakeCanvas();
        Object* box = MakeBox("difficulty", canvas, 100, y, 300, 60);  // x 100..400
        auto* dropdown = box->AddComponent<Dropdown>();
        Object* caption = MakeWidget("caption", box, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        dropdown->captionText = caption->AddComponent<Text>();
        dropdown->options = {"Easy", "Meduim", "Hard"};
        // Called once the caption and options are both set, so that the caption shows the first
        // option before any tap.
        dropdown->RefreshShownValue();
        dropdown->onValueChanged.push_back([this](int v) { heard.push_back(v); });
        return dropdown;
    }
    Object* canvas = nullptr;
    std::vector<int> heard;
};
}  // namespace

TEST_F(Dropdowns, AClickOpensTheListOnTopAndAnOptionPicksIt) {
    Dropdown* dropdown = MakeDropdown(400);
    EXPECT_EQ(dropdown->captionText->text, "Easy");
    // This box is added after the dropdown and covers y 0 to 300, where the third option lies. The
    // tap at y 260 reaches "Hard" only if the open list is in front of it.
    MakeBox("later sibling", canvas, 0, 0, 1280, 300, Color::black());
    Tap(Screen(250, 430));
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_EQ(canvas->transform().children().back(), &dropdown->list()->transform());  // drawn over everything

    // Options hang below the box, 56 units each: "Hard" is the third.
    Tap(Screen(250, 400 - 56 * 2 - 28));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "Hard");
    EXPECT_EQ(heard, std::vector<int>{2});
    // The list object is looked up only after a tick, which gives its removal a frame to take
    // effect.
    runtime.Tick(kFrame);
    EXPECT_EQ(scene().Find("Dropdown List"), nullptr);
}

TEST_F(Dropdowns, AClickBesideTheListClosesItUnchanged) {
    Dropdown* dropdown = MakeDropdown(400);
    Tap(Screen(250, 430));
    // The point lies right of the box, which ends at x 400, and above its top edge at 460, so it
    // hits neither the box nor an option.
    Tap(Screen(900, 600));
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(heard.empty());
    dropdown->SetValue(7);  // clamped to the last option
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(Dropdowns, OpensAboveWhenThereIsNoRoomBelow) {
    // Three options need 168 units and only 40 are free under the box, so the list has to go up
    // from the box's top edge at 100.
    Dropdown* dropdown = MakeDropdown(40);
    Tap(Screen(250, 70));
    ASSERT_TRUE(dropdown->expanded());
    const UIRect options = dropdown->list()->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(options.yMin, 100);  // the box's top edge
    EXPECT_FLOAT_EQ(options.height(), 3 * 56);
    Tap(Screen(250, 100 + 28));  // the list still runs top-down: "Hard" sits just above the box
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->expanded());
}
