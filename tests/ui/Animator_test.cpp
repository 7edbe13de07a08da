/*
 * Drives an Animator frame by frame through one clip and checks the pose, the trigger list and the
 * restart. Time moves only through runtime.Tick, so each expectation belongs to an exact number of
 * frames after the trigger.
 */
#include "platform/ui/Animator.h"

#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace {
class Animation : public UITest {
protected:
    void SetUp() override {
        Object* text = MakeWidget("countdown", MakeCanvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        animator = text->AddComponent<Animator>();
        animator->clips.push_back({"Fade", 1, 1, 0, 2, 1});  // fade out while shrinking from double size
    }
    Animator* animator = nullptr;
};
}  // namespace

TEST_F(Animation, AClipPlaysOnItsTriggerAndOtherTriggersWaitToBeConsumed) {
    EXPECT_FLOAT_EQ(animator->alpha(), 1);
    animator->SetTrigger("Fade");
    animator->SetTrigger("Shake");
    // The tick that starts the clip shows its first pose without advancing it, so the 30 ticks
    // below end exactly halfway: alpha 1 to 0 gives 0.5, scale 2 to 1 gives 1.5.
    runtime.Tick(kFrame);
    EXPECT_FLOAT_EQ(animator->alpha(), 1);  // the first pose
    EXPECT_FLOAT_EQ(animator->transform().localScale().x, 2);
    EXPECT_EQ(animator->pendingTriggers, std::vector<std::string>{"Shake"});
    EXPECT_EQ(animator->triggersFired, 2);

    for (int i = 0; i < 30; ++i) runtime.Tick(kFrame);
    EXPECT_NEAR(animator->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(animator->transform().localScale().y, 1.5f, 1e-3f);
    for (int i = 0; i < 40; ++i) runtime.Tick(kFrame);
    EXPECT_FLOAT_EQ(animator->alpha(), 0);  // the end pose stays
    EXPECT_EQ(animator->playing(), nullptr);

    animator->SetTrigger("Fade");  // the next number starts over
    runtime.Tick(kFrame);
    EXPECT_FLOAT_EQ(animator->alpha(), 1);
    // "Shake" has no clip, so it is still pending after a whole play and a restart of "Fade".
    EXPECT_EQ(animator->ConsumeTriggers(), std::vector<std::string>{"Shake"});
}
