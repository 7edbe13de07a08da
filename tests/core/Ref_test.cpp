/*
 * Checks that a Ref reads as empty from the moment its target is destroyed, even though the memory
 * stays until the end of the frame. The tests build a small scene, take Refs to objects and
 * components, destroy the target and look at the Refs both before and after running a frame. The
 * raw pointers beside them are for comparison and may only be followed until that frame has run.
 */
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/CoreFixture.h"

namespace {
class Target : public Component {
public:
    int value = 7;
};

using RefToTarget = CoreTest;
}  // namespace

TEST_F(RefToTarget, ReadsALiveObjectAndItsComponent) {
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("a")->AddComponent<Target>(); });
    Object* a = scene.Find("a");
    const Ref<Object> object = a;
    const Ref<Target> target = a->GetComponent<Target>();
    const Ref<Component> base = target;
    Frames(3);
    EXPECT_EQ(object.get(), a);
    EXPECT_EQ(target->value, 7);
    EXPECT_TRUE(base);
    EXPECT_TRUE(base == target.get());
}

TEST_F(RefToTarget, ReadsEmptyRightAfterItsObjectIsDestroyed) {
    Scene& scene = LoadTestScene([](Scene& s) {
        Object* a = s.CreateObject("a");
        a->AddComponent<Target>();
        // Parented to the transform of "a", so destroying "a" has to empty the Refs to the child
        // and its component as well.
        s.CreateObject("child", &a->transform())->AddComponent<Target>();
    });
    Object* a = scene.Find("a");
    const Ref<Object> object = a;
    const Ref<Target> component = a->GetComponent<Target>();
    const Ref<Object> child = scene.Find("child");
    const Ref<Target> childComponent = child->GetComponent<Target>();

    Object::Destroy(a);
    // Before the end of the frame, while the memory is still there.
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childComponent);
    // The raw pointer can still be followed here; after the next frame it dangles.
    EXPECT_TRUE(a->destroyed());

    Frames(1);  // now freed
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(childComponent.get(), nullptr);
}

TEST_F(RefToTarget, ReadsEmptyRightAfterItsComponentIsDestroyedWhileTheObjectLives) {
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("a")->AddComponent<Target>(); });
    Object* a = scene.Find("a");
    const Ref<Target> component = a->GetComponent<Target>();
    const Ref<Object> object = a;
    Object::Destroy(component.get());
    EXPECT_FALSE(component);
    // The lookup skips the destroyed component within the same frame.
    EXPECT_EQ(a->GetComponent<Target>(), nullptr);
    Frames(1);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), a);
}

TEST_F(RefToTarget, StartsEmptyAndCanBeCleared) {
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("a"); });
    Ref<Object> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == Ref<Object>(nullptr));
    Ref<Object> object = scene.Find("a");
    EXPECT_TRUE(object);
    object.reset();
    EXPECT_FALSE(object);
}

TEST_F(RefToTarget, IgnoresDestroyingNothingOrSomethingAlreadyDestroyed) {
    Scene& scene = LoadTestScene([this](Scene& s) { s.CreateObject("a")->AddComponent<Recorder>(log); });
    Object* a = scene.Find("a");
    // The casts choose the overload, since a bare nullptr would fit both pointer types.
    Object::Destroy(static_cast<Object*>(nullptr));
    Object::Destroy(static_cast<Component*>(nullptr));
    Object::Destroy(a);
    Object::Destroy(a);
    Frames(1);
    // Two calls in one frame still give a single OnDestroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "OnDestroy"), 1);
}
