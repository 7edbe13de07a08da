/*
 * Clicks toggles, alone and in a group, and checks their state, check mark and reported changes.
 * Each toggle gets its own vector, filled by its listener, so the tests can tell which one
 * reported and in what order. In a group, turning one on turns the previous one off, and that
 * one's listener hears it too.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UIFixture.h"

namespace {
class Toggles : public UITest {
protected:
    Toggle* MakeToggle(const std::string& name, Object* parent, float x, std::vector<bool>& heard) {
        Object* box = MakeBox(name, parent, x, 100, 96, 96);
        auto* toggle = box->AddComponent<Toggle>();
        Object* check = MakeBox(name + " check", box, 20, 20, 56, 56, Color::green());
        toggle->graphic = check->GetComponent<Image>();
        // Set before the listener is added and without notifying, so the record starts empty.
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.push_back([&heard](bool on) { heard.push_back(on); });
        return toggle;
    }
};
}  // namespace

TEST_F(Toggles, AClickFlipsTheToggleAndShowsItsCheckMark) {
    std::vector<bool> heard;
    Toggle* toggle = MakeToggle("sound", MakeCanvas(), 100, heard);
    const Image* check = scene().Find("sound check")->GetComponent<Image>();
    EXPECT_FALSE(check->enabled());
    // The box spans 100..196 on both axes and this is its centre. On the second tap the visible
    // check mark lies there too, and the click still reaches the toggle.
    Tap(Screen(148, 148));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    Tap(Screen(148, 148));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(false);  // no change, no news
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Toggles, AGroupKeepsOneOnAndMayAllowSwitchingOff) {
    std::vector<bool> a, b, c;
    Object* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* touch = MakeToggle("touch", canvas, 100, a);
    Toggle* tilt = MakeToggle("tilt", canvas, 300, b);
    Toggle* wheel = MakeToggle("wheel", canvas, 500, c);
    for (Toggle* t : {touch, tilt, wheel}) t->group = group;
    touch->SetIsOn(true);

    Tap(Screen(348, 148));  // tilt
    EXPECT_FALSE(touch->isOn());
    EXPECT_TRUE(tilt->isOn());
    EXPECT_FALSE(wheel->isOn());
    Tap(Screen(348, 148));  // the one that is on stays on
    EXPECT_TRUE(tilt->isOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tilt});
    // "touch" was turned on from code, then off by the tap on "tilt". The second tap on "tilt"
    // changed nothing and so reported nothing.
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    EXPECT_EQ(b, (std::vector<bool>{true}));
    EXPECT_TRUE(c.empty());

    group->allowSwitchOff = true;
    Tap(Screen(348, 148));
    EXPECT_TRUE(group->ActiveToggles().empty());
}
