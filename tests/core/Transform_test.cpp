/*
 * Checks turns built from axis angles, Euler angles and look directions, then checks how a child's
 * world position, rotation and scale follow from its parent's. The quaternion tests stand alone
 * and settle the conventions that the hierarchy tests rely on: angles in degrees, and a quarter
 * turn about up taking forward to right. The hierarchy tests share a fixture that builds a small
 * scene afresh for each test, so a test may reparent, deactivate or copy objects freely.
 * Comparisons go through tolerance helpers, because the results come out of chained float
 * arithmetic.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {
constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by the angle between the two turns and not by components, since q and -q stand for the
// same rotation and a component check would reject one of them.
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// Difference of two angles in degrees, wrapped to [-180, 180).
float AngleDifference(float a, float b) {
    // fmod keeps the sign of a - b, so d lies strictly between -360 and 360 and one correction by
    // a full turn is enough. For 359.99 read back against 0, d starts at 359.99 and ends at -0.01,
    // which counts as close.
    float d = std::fmod(a - b, 360.0f);
    if (d < -180) d += 360;
    if (d >= 180) d -= 360;
    return d;
}

// A parent at (1, 2, 3), turned 90° about +Y and scaled by 2, with a child at local (1, 0, 0).
class Hierarchy : public CoreTest {
protected:
    void SetUp() override {
        // The parent has to exist before the child, whose creation takes the parent's transform.
        // The third object stays at the root, with no ancestor to affect it, and serves as a
        // second place to move things to or from.
        LoadTestScene([this](Scene& s) {
            parent = s.CreateObject("parent");
            parent->transform().SetLocalPosition({1, 2, 3});
            parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
            parent->transform().SetLocalScale({2, 2, 2});
            child = s.CreateObject("child", &parent->transform());
            child->transform().SetLocalPosition({1, 0, 0});
            other = s.CreateObject("other");
        });
    }
    Object* parent = nullptr;
    Object* child = nullptr;
    Object* other = nullptr;
};
}  // namespace

TEST(Quaternion, TurnsForwardIntoRightWhenRotatingNinetyDegreesAboutUp) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right(), Vector3::back());
}

TEST(Quaternion, AppliesEulerAnglesZThenXThenY) {
    // Z first turns up into left; Y then turns left into forward. (Y first would leave up alone.)
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    // X first tips forward down; Y then leaves down alone.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    // A product applies its right-hand factor first, so the order Z, X, Y is written from right to
    // left.
    ExpectSameRotation(Quaternion::Euler(20, 40, 60), Quaternion::Euler(0, 40, 0) * Quaternion::Euler(20, 0, 0) *
                                                          Quaternion::Euler(0, 0, 60));
}

TEST(Quaternion, ReadsBackTheEulerAnglesItWasBuiltFrom) {
    // The pitches here stay less than 90° from level, counting 280 as -80 and 271 as -89. Within
    // that range the angles of a turn are unique up to whole turns, so each can be compared with
    // its input. 89 and 271 come within one degree of the gimbal lock.
    const Vector3 angles[] = {
        {0, 0, 0},     {30, 0, 0},     {0, 45, 0},     {0, 0, 60},    {10, 20, 30},  {350, 10, 0},
        {280, 200, 100}, {45, 315, 270}, {89, 10, 20},  {271, 180, 5}, {0, 359.5f, 0}, {5, 0, 359},
    };
    for (const Vector3& e : angles) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        const std::string where = std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z);
        // The wrapped difference is needed because an angle built from 0 may read back just below
        // 360.
        EXPECT_NEAR(AngleDifference(back.x, e.x), 0, 1e-2f) << where;
        EXPECT_NEAR(AngleDifference(back.y, e.y), 0, 1e-2f) << where;
        EXPECT_NEAR(AngleDifference(back.z, e.z), 0, 1e-2f) << where;
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f) << where;
            EXPECT_LT(a, 360.0f) << where;
        }
    }
}

TEST(Quaternion, ReadsBackAnEquivalentRotationForPitchesBeyondAQuarterTurnAndAtTheGimbalLock) {
    // These angles have more than one spelling: {100, 0, 0} is the same turn as {80, 180, 180}. At
    // a pitch of 90 yaw and roll turn about the same axis, so just their difference counts, and
    // {90, 30, 40} equals {90, -10, 0}. The test therefore compares the rebuilt rotation and not
    // the numbers.
    const Vector3 angles[] = {{100, 0, 0}, {90, 30, 0}, {270, 30, 0}, {90, 30, 40}, {-90, 0, 10}, {135, 45, 45}};
    for (const Vector3& e : angles) {
        const Quaternion q = Quaternion::Euler(e);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
    }
}

TEST(Quaternion, LooksAlongTheGivenForwardWithItsUpTowardsUp) {
    // Several directions are not of unit length, so the results are compared with the normalized
    // direction. The last one points almost straight down, where little is left to fix the
    // heading.
    const Vector3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, -1, 0.01f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0, kTolerance);
        EXPECT_GE(up.y, -kTolerance);  // never upside down
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0, kTolerance);  // no roll
    }
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    // Looking straight up leaves the heading open, as forward and the up reference are parallel.
    // Just the forward direction is checked here.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST_F(Hierarchy, ComputesWorldValuesFromARotatedScaledParent) {
    // Local +X is world -Z after the turn, and twice as long.
    ExpectNear(child->transform().position(), {1, 2, 1});
    // The child has no turn or scale of its own, so its world rotation and lossy scale are the
    // parent's.
    ExpectSameRotation(child->transform().rotation(), Quaternion::Euler(0, 90, 0));
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    ExpectNear(child->transform().forward(), Vector3::right());
    // Scale, then turn, then offset: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 2, 3).
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {3, 2, 3});
    // A direction takes the turn but neither the scale of 2 nor the offset, so its length stays 1.
    ExpectNear(parent->transform().TransformDirection(Vector3::forward()), Vector3::right());
}

TEST_F(Hierarchy, RoundTripsBetweenWorldAndLocalValues) {
    const Vector3 points[] = {{0, 0, 0}, {5, -2, 7}, {-1, 0.5f, 3}};
    for (const Vector3& p : points) {
        ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint(p)), p);
        // SetPosition takes a world position, so the child has to store a local one that undoes
        // the parent's offset, turn and scale.
        child->transform().SetPosition(p);
        ExpectNear(child->transform().position(), p);
    }
    // The child starts from a local turn that differs from the target, so the world rotation set
    // below must replace it and not add to it. The parent's 90° turn also has to be divided out.
    child->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
    const Quaternion world = Quaternion::Euler(45, 10, 0);
    child->transform().SetRotation(world);
    ExpectSameRotation(child->transform().rotation(), world);
    ExpectNear(child->transform().InverseTransformDirection(child->transform().TransformDirection({1, 2, 3})),
               {1, 2, 3});
}

TEST_F(Hierarchy, KeepsTheWorldPoseWhenReparentedWithWorldPositionStays) {
    other->transform().SetLocalPosition({-4, 1, 0});
    other->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    const Vector3 position = other->transform().position();
    other->transform().SetParent(&child->transform(), true);
    EXPECT_EQ(other->transform().parent(), &child->transform());
    ExpectNear(other->transform().position(), position);
    ExpectSameRotation(other->transform().rotation(), Quaternion::Euler(0, 30, 0));
    ExpectNear(other->transform().lossyScale(), {1, 1, 1});
    // The new parent has a world scale of 2, so keeping a world scale of 1 takes a local scale of
    // 1 / 2.
    ExpectNear(other->transform().localScale(), {0.5f, 0.5f, 0.5f});

    other->transform().SetParent(nullptr, true);
    // At the root, local and world values coincide, so the world position taken before the first
    // move must show up as the local one.
    ExpectNear(other->transform().localPosition(), position);
    ExpectNear(other->transform().localScale(), {1, 1, 1});
}

TEST_F(Hierarchy, KeepsTheLocalValuesWhenReparentedWithoutWorldPositionStays) {
    other->transform().SetLocalPosition({0, 0, 1});
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {0, 0, 1});
    // The kept local (0, 0, 1) is now read through the parent: doubled, turned into +X and moved
    // by (1, 2, 3).
    ExpectNear(other->transform().position(), {3, 2, 3});
    EXPECT_EQ(parent->transform().childCount(), 2);
    // The moved object is appended after the existing child, which keeps index 0.
    EXPECT_EQ(other->transform().GetSiblingIndex(), 1);
}

TEST_F(Hierarchy, RefusesToMoveAnObjectUnderItsOwnDescendant) {
    // Capturing has to start before the refused call, or its error would not be recorded.
    LogCapture logs;
    parent->transform().SetParent(&child->transform());
    // A refusal leaves both links as they were. Carrying out the move would close a loop, and a
    // walk towards the root would never end.
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "SetParent: 'parent' cannot become a child of its own descendant"));
}

TEST_F(Hierarchy, ListsDescendantsDepthFirstInChildOrder) {
    Scene& s = runtime.scenes().activeScene();
    Object* a = s.CreateObject("a", &child->transform());
    s.CreateObject("a1", &a->transform());
    s.CreateObject("a2", &a->transform());
    s.CreateObject("b", &child->transform());
    s.CreateObject("p2", &parent->transform());
    std::vector<std::string> names;
    // The starting transform is not in the list. "p2" comes last although it is a direct child,
    // because the whole branch under "child" is walked first.
    for (Transform* t : parent->transform().Descendants()) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"child", "a", "a1", "a2", "b", "p2"}));
    // Paths are relative to the transform asked, so two different starting points reach the same
    // object.
    EXPECT_EQ(parent->transform().Find("child/a/a2"), a->transform().Find("a2"));
    EXPECT_EQ(parent->transform().Find("child/zz"), nullptr);
    // Deeper levels count too: "a" is a grandchild here.
    EXPECT_TRUE(a->transform().IsChildOf(parent->transform()));
    EXPECT_EQ(a->transform().root(), &parent->transform());
}

TEST_F(Hierarchy, DeactivatesAChildMovedUnderAnInactiveParent) {
    child->AddComponent<Recorder>(log);
    other->SetActive(false);
    // Drops what was logged while the component was added, so the final comparison sees the effect
    // of the move alone.
    log.clear();
    child->transform().SetParent(&other->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(log, CallLog{"OnDisable"});
}

TEST_F(Hierarchy, ActiveInHierarchyFollowsEveryWayTheTreeChanges) {
    Scene& s = *parent->scene();
    parent->SetActive(false);
    Object* grandchild = s.CreateObject("grandchild", &child->transform());  // born under an inactive parent
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The child's own flag is still on; it was inactive merely through its parent. That is why a
    // copy without that parent is active, along with the copied grandchild.
    Object* copy = Object::Instantiate(*child);  // a copy made at the root is active
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->transform().GetChild(0)->gameObject().activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(grandchild->activeInHierarchy());
    child->SetActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    // The grandchild's own flag never changes in this test, so moving it to an active parent and
    // back is enough to switch it on and off.
    grandchild->transform().SetParent(&other->transform());
    EXPECT_TRUE(grandchild->activeInHierarchy());
    grandchild->transform().SetParent(&child->transform());
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(parent->activeInHierarchy());
}

TEST_F(Hierarchy, ChangeCountsRiseWithEveryChangeBelowAndNeverWithReads) {
    // The counts are compared by order and not by amount, so one change may raise them by more
    // than one.
    const std::uint64_t parentTree = parent->transform().subtreeChangeCount();
    const std::uint64_t childOwn = child->transform().changeCount();
    (void)child->transform().position();
    EXPECT_EQ(parent->transform().subtreeChangeCount(), parentTree);
    child->transform().SetLocalPosition({2, 0, 0});
    EXPECT_GT(child->transform().changeCount(), childOwn);
    EXPECT_GT(parent->transform().subtreeChangeCount(), parentTree);
    const std::uint64_t parentOwn = parent->transform().changeCount();
    const std::uint64_t afterMove = parent->transform().subtreeChangeCount();
    child->transform().SetParent(&other->transform());  // leaving counts for the old parent's tree
    EXPECT_GT(parent->transform().subtreeChangeCount(), afterMove);
    // The parent itself did not move, so its own count stays while the count for its tree rises.
    // Something that watches a whole tree must use the latter.
    EXPECT_EQ(parent->transform().changeCount(), parentOwn);
}
