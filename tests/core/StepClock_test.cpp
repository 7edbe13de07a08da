/*
 * Checks how frame time is turned into fixed physics steps of 0.02 s, first on a bare StepClock
 * and then through a whole Runtime. The clock adds each frame's time to what was left over,
 * returns the number of whole steps that fit and carries the rest into the next frame. Long frames
 * are capped at a third of a second, and negative or NaN time counts as none. The runtime tests
 * use a TimeProbe to see which delta the hooks read and how many steps ran.
 */
#include "platform/core/StepClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "tests/core/CoreFixture.h"

namespace {
struct StepCase {
    const char* name;
    double frame;             // seconds of scaled game time per frame
    std::vector<int> steps;   // physics steps expected in each of the first frames
};

// The caller's clock is advanced in place, so the remainder carries over from frame to frame and
// into later calls.
std::vector<int> StepsOf(StepClock& clock, double frame, size_t frames) {
    std::vector<int> out;
    for (size_t i = 0; i < frames; ++i) out.push_back(clock.Advance(frame));
    return out;
}

// Counts fixed steps and reads the clock inside them and in the update.
class TimeProbe : public Component {
public:
    int fixedSteps = 0;
    // Starts at -1 so that a hook that never ran can be told from one that read a delta of 0.
    float fixedDelta = -1;
    float updateDelta = -1;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { updateDelta = Time::deltaTime(); }
};

using StepClockInRuntime = CoreTest;
}  // namespace

TEST(StepClock, RunsAsManyStepsAsTheAccumulatedTimeHolds) {
    const StepCase cases[] = {
        {"60 Hz-ish frames: none, then one, with the remainder carried", 0.016, {0, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
        {"one step per frame", 0.02, {1, 1, 1, 1, 1, 1}},
        {"two, then three when the carried halves add up", 0.05, {2, 3, 2, 3, 2, 3}},
        {"a long frame is capped at 1/3 s: 16 steps", 0.5, {16, 16, 16, 16}},
        {"the cap itself", 1.0 / 3.0, {16, 16, 16}},
        {"no time", 0.0, {0, 0, 0}},
        {"negative time", -0.05, {0, 0, 0}},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), {0, 0}},
    };
    for (const StepCase& c : cases) {
        StepClock clock;
        // With 0.016 s frames the clock holds 0.016 (no step), then 0.032 (one step, 0.012 left),
        // then 0.028, 0.024 and 0.020 with one step each. That leaves nothing, so the sixth frame
        // has none again. Capped frames use 16 × 0.02 = 0.32 s of their third of a second, and the
        // rest must not add up to a 17th step in the next one.
        EXPECT_EQ(StepsOf(clock, c.frame, c.steps.size()), c.steps) << c.name;
        EXPECT_GE(clock.leftover(), 0.0) << c.name;
        // A full step left in the carry would mean that Advance returned one too few.
        EXPECT_LT(clock.leftover(), clock.step()) << c.name;
    }
}

TEST(StepClock, DropsTimeBeyondTheCapInsteadOfCatchingUp) {
    StepClock clock;
    EXPECT_EQ(clock.Advance(5.0), 16);
    // Had the 5 s been kept, the following frames would run 16 steps each for a long while.
    EXPECT_EQ(StepsOf(clock, 0.02, 5), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(StepClock, KeepsOneStepPerFrameForThousandsOfExactStepFrames) {
    StepClock clock;
    const std::vector<int> steps = StepsOf(clock, 0.02, 5000);
    // 0.02 has no exact binary form, so rounding errors piling up in the carry would show as a
    // frame with 0 or 2 steps.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 1), 5000);
}

TEST(StepClock, IgnoresNotANumberWithoutPoisoningTheCarry) {
    StepClock clock;
    clock.Advance(0.01);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    // NaN plus any number is NaN, so adding it to the carry even once would spoil all later
    // frames. The 0.01 has to survive, to make one full step with the 0.01 that follows.
    EXPECT_DOUBLE_EQ(clock.leftover(), 0.01);
    EXPECT_EQ(clock.Advance(0.01), 1);
}

TEST_F(StepClockInRuntime, RunsOneStepPerFrameForFramesOfExactlyOneStep) {
    TimeProbe* probe = nullptr;
    LoadTestScene([&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<TimeProbe>(); });
    std::vector<int> counts(4);  // frames with 0, 1, 2, 3 steps
    for (int i = 0; i < 3000; ++i) {
        runtime.Tick(0.02);
        // Also guards the index below, as counts has only four slots.
        ASSERT_LT(runtime.stepsLastFrame(), 4);
        ++counts[static_cast<size_t>(runtime.stepsLastFrame())];
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 3000, 0, 0}));
    EXPECT_EQ(probe->fixedSteps, 3000);
}

TEST_F(StepClockInRuntime, RunsFiftyStepsPerSecondOfSixtyHertzFrames) {
    LoadTestScene([](Scene& s) { s.CreateObject("a"); });
    int steps = 0;
    for (int i = 0; i < 600; ++i) {
        runtime.Tick(kFrame);
        steps += runtime.stepsLastFrame();
    }
    // 600 frames of 1/60 s are 10 s, and 10 / 0.02 = 500.
    EXPECT_EQ(steps, 500);
}

TEST_F(StepClockInRuntime, ReadsTheFixedStepAsDeltaTimeInsideAFixedUpdateAndTheFrameDeltaOutside) {
    TimeProbe* probe = nullptr;
    LoadTestScene([&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<TimeProbe>(); });
    Frames(3, 0.05);
    // deltaTime depends on where it is read: the step length inside FixedUpdate, the frame's
    // length in Update and after the frame.
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe->updateDelta, 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // after the frame, outside any step
}

TEST_F(StepClockInRuntime, CapsTheFrameDeltaAtAThirdOfASecond) {
    TimeProbe* probe = nullptr;
    LoadTestScene([&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<TimeProbe>(); });
    runtime.Tick(2.0);
    EXPECT_EQ(runtime.stepsLastFrame(), 16);
    EXPECT_FLOAT_EQ(probe->updateDelta, 1.0f / 3.0f);
    // The cap applies to game time only; the unscaled and real-time clocks keep the full 2 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST_F(StepClockInRuntime, RunsNoStepAndUpdatesWithZeroDeltaWhileTheTimeScaleIsZero) {
    TimeProbe* probe = nullptr;
    LoadTestScene([&](Scene& s) { probe = s.CreateObject("probe")->AddComponent<TimeProbe>(); });
    Time::SetTimeScale(0);
    Frames(60, 0.05);
    EXPECT_EQ(probe->fixedSteps, 0);
    // The probe began at -1, so 0 proves that Update still ran while time stood still.
    EXPECT_EQ(probe->updateDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    // Unscaled time goes on: 60 × 0.05 = 3 s.
    EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-4f);

    Time::SetTimeScale(0.5f);
    Frames(10, 0.04);  // 0.02 s of game time per frame
    // 0.04 s at half speed is exactly one step per frame. Nothing saved up during the pause adds
    // to the 10.
    EXPECT_EQ(probe->fixedSteps, 10);
}

TEST_F(StepClockInRuntime, TreatsABadFrameDeltaAsNoTime) {
    LoadTestScene([](Scene& s) { s.CreateObject("a"); });
    // Both values go through the same runtime, so the clocks must still read zero after the second
    // one.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        runtime.Tick(bad);
        EXPECT_EQ(runtime.stepsLastFrame(), 0);
        EXPECT_EQ(Time::deltaTime(), 0.0f);
        EXPECT_EQ(Time::time(), 0.0f);
        EXPECT_EQ(Time::realtimeSinceStartup(), 0.0f);
    }
}
