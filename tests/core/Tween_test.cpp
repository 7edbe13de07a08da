/*
 * Runs tweens frame by frame through the engine's tick and compares positions, scales and callback
 * values with hand-worked numbers. At sixty frames a second, a one-second tween from 0 to 10
 * stands at 10 * n / 60 after frame n. Tests start a tween on an object, advance frames, then look
 * at the object, the handle or the values collected by a callback. The curve test calls the
 * evaluator directly and needs no scene.
 */
#include "platform/core/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/CoreFixture.h"

namespace {
struct CurvePoint {
    Ease ease;
    float t;
    float value;  // from the curve formulas, computed in double precision
};

class Tweening : public CoreTest {
protected:
    void SetUp() override {
        LoadTestScene([this](Scene& s) {
            panel = s.CreateObject("panel");
            // The offset and the scale of 2 make the child's local and world values differ, so a
            // tween that mixed up the two spaces would end in the wrong place.
            Object* parent = s.CreateObject("parent");
            parent->transform().SetLocalPosition({0, 10, 0});
            parent->transform().SetLocalScale({2, 2, 2});
            child = s.CreateObject("child", &parent->transform());
        });
    }
    // Frame by frame, the x of the panel's local position after each of `count` frames.
    std::vector<float> PanelX(int count) {
        std::vector<float> xs;
        for (int i = 0; i < count; ++i) {
            // The tick comes before the reading, so xs[i] is the state after frame i + 1 of this
            // call.
            runtime.Tick(kFrame);
            xs.push_back(panel->transform().localPosition().x);
        }
        return xs;
    }
    Object* panel = nullptr;
    Object* child = nullptr;
};
}  // namespace

TEST(TweenCurve, FollowsTheEaseOutBackAndSpringFormulas) {
    // Each eased curve is pinned at both ends as well as in between. The Linear entry at 1.5
    // expects 1, so a time past the end must be held at the end.
    const CurvePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},           {Ease::Linear, 1.5f, 1.0f},
        {Ease::EaseOutBack, 0, 0},              {Ease::EaseOutBack, 0.25f, 0.8174097f},
        {Ease::EaseOutBack, 0.5f, 1.0876975f},  {Ease::EaseOutBack, 0.75f, 1.0641366f},
        {Ease::EaseOutBack, 1, 1},              {Ease::Spring, 0, 0},
        {Ease::Spring, 0.1f, 0.3128766f},       {Ease::Spring, 0.25f, 0.6633367f},
        {Ease::Spring, 0.5f, 1.0510158f},       {Ease::Spring, 0.75f, 0.9863451f},
        {Ease::Spring, 0.9f, 1.0042181f},       {Ease::Spring, 1, 1},
    };
    for (const CurvePoint& p : points)
        EXPECT_NEAR(TweenManager::Evaluate(p.ease, p.t), p.value, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST_F(Tweening, MovesLocallyAndReachesTheTargetExactlyAtTheDuration) {
    int completed = 0;
    const TweenHandle tween = Tween::MoveLocal(*panel, {10, 0, 0}, 1).SetOnComplete([&] { ++completed; });
    // 59 frames stop one short of a second, to show that the tween neither arrives nor completes
    // early.
    const std::vector<float> xs = PanelX(59);
    EXPECT_NEAR(xs[29], 5, 1e-3f);  // frame 30: half-way
    EXPECT_LT(xs[58], 10);
    EXPECT_TRUE(tween.running());
    Frames(1);  // frame 60: one second
    // Compared without a tolerance: rounding in the summed frame times must not leave the object
    // just short of its target.
    EXPECT_EQ(panel->transform().localPosition(), Vector3(10, 0, 0));
    EXPECT_FALSE(tween.running());
    EXPECT_EQ(completed, 1);
    // Further frames show that completion is reported once and not again on later ticks.
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, WaitsOutItsDelayBeforeReadingItsStartAndMoving) {
    // The delay takes 30 frames and the move another 60, so the tween ends at frame 90 and not at
    // 60.
    const TweenHandle tween = Tween::MoveLocal(*panel, {10, 0, 0}, 1).SetDelay(0.5f);
    Frames(20);
    panel->transform().SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    // Twenty frames have already passed, so xs[i] belongs to frame 21 + i. Half-way is 2 + (10 -
    // 2) / 2 = 6.
    const std::vector<float> xs = PanelX(69);
    EXPECT_EQ(xs[9], 2);                 // frame 30: the delay is just over
    EXPECT_NEAR(xs[39], 6, 1e-3f);       // frame 60: half-way from 2 to 10
    EXPECT_LT(xs[68], 10);               // frame 89
    Frames(1);                           // frame 90
    EXPECT_EQ(panel->transform().localPosition().x, 10);
    EXPECT_FALSE(tween.running());
}

TEST_F(Tweening, ShapesAValueTweenWithItsEase) {
    std::vector<float> values;
    Tween::Value(*panel, 0, 10, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::EaseOutBack);
    Frames(60);
    ASSERT_EQ(values.size(), 60u);  // one value per frame
    // The curve gives 1.0876975 at half time, and the range 0 to 10 multiplies that by ten. Values
    // may thus leave the range before settling on 10.
    EXPECT_NEAR(values[29], 10.876975f, 1e-3f);  // frame 30: overshoots half-way
    EXPECT_EQ(values.back(), 10);
}

TEST_F(Tweening, PingPongsForwardThenBackForEver) {
    std::vector<float> values;
    const TweenHandle tween =
        Tween::Value(*panel, 0, 10, 1, [&](float v) { values.push_back(v); }).SetLoopPingPong();
    Frames(600);
    struct Sample {
        size_t frame;
        float value;
    };
    // Forward and back take 120 frames together. Frame 75 is 15 frames into the way back, 10 - 2.5
    // = 7.5, and frame 600 closes the fifth round trip at 0.
    const Sample samples[] = {{15, 2.5f}, {30, 5}, {60, 10}, {75, 7.5f}, {90, 5}, {120, 0}, {150, 5}, {600, 0}};
    ASSERT_EQ(values.size(), 600u);
    for (const Sample& s : samples) EXPECT_NEAR(values[s.frame - 1], s.value, 1e-2f) << "frame " << s.frame;
    EXPECT_TRUE(tween.running());
}

TEST_F(Tweening, EndsWithItsObject) {
    int updates = 0, completed = 0;
    const TweenHandle move = Tween::MoveLocal(*panel, {10, 0, 0}, 1).SetOnComplete([&] { ++completed; });
    const TweenHandle value = Tween::Value(*panel, 0, 1, 1, [&](float) { ++updates; });
    Frames(30);
    Object::Destroy(panel);
    // The handles are asked right after Destroy, with no frame in between, so the tweens must
    // already count as ended. They also must not report completion later.
    EXPECT_FALSE(move.running());
    EXPECT_FALSE(value.running());
    EXPECT_FALSE(Tween::IsTweening(*panel));
    const int updatesBefore = updates;
    Frames(60);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completed, 0);
}

TEST_F(Tweening, LetsAValueTweenStartOtherTweensFromItsUpdate) {
    // One small capture, so the callback lives inside the tween list it grows.
    struct Context {
        Object* target;
        int updates;
    } context{panel, 0};
    Tween::Value(*panel, 0, 1, 1, [&context](float) {
        // Each call adds eight tweens, 24 over the three frames, and none of them runs out within
        // that time. The captured reference is used again after the loop, so the running callback
        // has to survive the list's growth. The new tweens have a null callback, which must be
        // accepted.
        for (int i = 0; i < 8; ++i) Tween::Value(*context.target, 0, 1, 0.1f, nullptr);
        ++context.updates;
    });
    Frames(3);
    EXPECT_EQ(context.updates, 3);
}

TEST_F(Tweening, StopsWhenCancelledWithoutCompleting) {
    int completed = 0;
    Tween::MoveLocal(*panel, {10, 0, 0}, 1).SetOnComplete([&] { ++completed; });
    Frames(30);
    EXPECT_TRUE(Tween::IsTweening(*panel));
    Tween::Cancel(*panel);
    EXPECT_FALSE(Tween::IsTweening(*panel));
    const float x = panel->transform().localPosition().x;
    // A full second more would have finished the tween, so the unchanged x and the zero count show
    // that nothing is left running.
    Frames(60);
    EXPECT_EQ(panel->transform().localPosition().x, x);
    EXPECT_EQ(completed, 0);
}

TEST_F(Tweening, StandsStillAtTimeScaleZeroUnlessItIgnoresTheTimeScale) {
    Object* menu = runtime.scenes().activeScene().CreateObject("menu");
    Tween::MoveLocal(*panel, {10, 0, 0}, 1);
    Tween::MoveLocal(*menu, {10, 0, 0}, 1).SetIgnoreTimeScale();
    // Scaled time stands still from here, so the panel never leaves 0, while the menu's tween runs
    // on unscaled time and arrives within the 60 frames.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(panel->transform().localPosition().x, 0);
    EXPECT_EQ(menu->transform().localPosition().x, 10);
}

TEST_F(Tweening, MovesInWorldSpaceAndScalesInLocalSpace) {
    // The world target corresponds to local (2, -3, 2): subtract the parent's (0, 10, 0), then
    // halve. The scale tween runs on the same object at the same time and must not disturb the
    // position.
    Tween::Move(*child, {4, 4, 4}, 0.5f);
    Tween::Scale(*child, {3, 3, 3}, 0.5f);
    Frames(30);
    const Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 4, 1e-4f);
    EXPECT_NEAR(p.y, 4, 1e-4f);
    EXPECT_NEAR(p.z, 4, 1e-4f);
    EXPECT_EQ(child->transform().localScale(), Vector3(3, 3, 3));
}
