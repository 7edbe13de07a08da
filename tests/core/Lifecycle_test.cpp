/*
 * Pins the order in which a component's hooks run through loading, frames, enabling, activation
 * and destruction. LoadTestScene has run Awake and OnEnable on the active components by the time
 * it returns; Tick then runs one frame and hands back that frame's entries, mostly compared as an
 * exact sequence. Helper components act from inside Update or OnDestroy, to change the scene while
 * it is being walked. Destruction takes two steps: Destroy marks its target, and the hooks and the
 * removal follow at the end of the frame. The last case owns its Runtime, since it has to see one
 * shut down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/CoreFixture.h"

namespace {
// One fixed step per frame, so every phase shows up once.
constexpr double kStepFrame = 0.02;
// Too short for a fixed step in the few frames a test runs.
constexpr double kShortFrame = 0.001;

using Lifecycle = CoreTest;

// Adds a Recorder "late" to its own object during its first Update.
class AddsRecorderInUpdate : public Component {
public:
    // Keeps a pointer, so the log has to outlive the component.
    explicit AddsRecorderInUpdate(CallLog& log) : log_(&log) {}
    void Update() override {
        // Without the flag each later frame would add another Recorder.
        if (added_) return;
        added_ = true;
        gameObject().AddComponent<Recorder>(*log_, "late");
    }

private:
    CallLog* log_;
    bool added_ = false;
};

// Destroys the target (object or component) during its first Update.
class DestroysInUpdate : public Component {
public:
    // Filled in by the test before the first frame; a field left null is skipped.
    Object* object = nullptr;
    Component* component = nullptr;
    void Update() override {
        // Acts once, because the targets are gone after that frame and the pointers would dangle.
        if (done_) return;
        done_ = true;
        // The component goes first, so destroying its object meets a component that is already
        // marked.
        if (component) Object::Destroy(component);
        if (object) Object::Destroy(object);
    }

private:
    bool done_ = false;
};

// When destroyed, destroys `next` and adds a Recorder "added" to its own dying object.
class ActsInOnDestroy : public Component {
public:
    // Several instances may share one `next`, which is then destroyed more than once.
    ActsInOnDestroy(CallLog& log, Object* next) : log_(&log), next_(next) {}
    void OnDestroy() override {
        Object::Destroy(next_);
        // The new Recorder arrives on an object whose end has begun, so the same sweep has to pick
        // it up as well.
        gameObject().AddComponent<Recorder>(*log_, "added");
    }

private:
    CallLog* log_;
    Object* next_;
};

// Gives the position of the first match, or -1 if the entry is missing: "Update" in {"Start",
// "Update"} gives 1.
long IndexOf(const CallLog& log, const std::string& entry) {
    const auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : it - log.begin();
}
}  // namespace

TEST_F(Lifecycle, RunsTheHooksOfAComponentInOrder) {
    LoadTestScene([this](Scene& s) { s.CreateObject("a")->AddComponent<Recorder>(log); });
    EXPECT_EQ(log, (CallLog{"Awake", "OnEnable"}));
    // Start comes before even the fixed step, and it is gone from the second frame.
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"Start", "FixedUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, AwakesAndEnablesEveryComponentOfASceneBeforeAnyStart) {
    LoadTestScene([this](Scene& s) {
        Object* a = s.CreateObject("a");
        a->AddComponent<Recorder>(log, "a1");
        a->AddComponent<Recorder>(log, "a2");
        s.CreateObject("b", &a->transform())->AddComponent<Recorder>(log, "b");
        s.CreateObject("c")->AddComponent<Recorder>(log, "c");
    });
    // Awake and OnEnable run as a pair per component: a's components in the order they were added,
    // then its child b, then the next root c.
    EXPECT_EQ(log, (CallLog{"a1:Awake", "a1:OnEnable", "a2:Awake", "a2:OnEnable", "b:Awake", "b:OnEnable", "c:Awake",
                            "c:OnEnable"}));
    // The frame goes phase by phase through all four components, so the last Start comes before
    // the first Update.
    EXPECT_EQ(Tick(kShortFrame), (CallLog{"a1:Start", "a2:Start", "b:Start", "c:Start", "a1:Update", "a2:Update",
                                          "b:Update", "c:Update", "a1:LateUpdate", "a2:LateUpdate", "b:LateUpdate",
                                          "c:LateUpdate"}));
}

TEST_F(Lifecycle, StartsAComponentAddedBetweenFramesBeforeItsFirstUpdate) {
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("a"); });
    // The scene is already live, so Awake and OnEnable come from within AddComponent.
    scene.Find("a")->AddComponent<Recorder>(log);
    EXPECT_EQ(log, (CallLog{"Awake", "OnEnable"}));
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, StartsAComponentAddedDuringAnUpdateInTheNextFrameBeforeItsFirstUpdate) {
    LoadTestScene([this](Scene& s) { s.CreateObject("a")->AddComponent<AddsRecorderInUpdate>(log); });
    // Awake and OnEnable at once, but no update of any kind before Start.
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"late:Awake", "late:OnEnable"}));
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"late:Start", "late:FixedUpdate", "late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, GivesADisabledComponentNoUpdatesAndStartsItWhenEnabled) {
    Recorder* r = nullptr;
    LoadTestScene([&](Scene& s) { r = s.CreateObject("a")->AddComponent<Recorder>(log); });
    // Disabled after Awake but before the first frame, so Start is still owed when the component
    // is enabled again.
    r->SetEnabled(false);
    EXPECT_EQ(log, (CallLog{"Awake", "OnEnable", "OnDisable"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Tick(kStepFrame).empty());
    r->SetEnabled(true);
    EXPECT_EQ(log.back(), "OnEnable");
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, GivesAComponentOnAnInactiveObjectNothingUntilItIsActivated) {
    Object* parent = nullptr;
    LoadTestScene([&](Scene& s) {
        parent = s.CreateObject("parent");
        parent->SetActive(false);
        // The child itself is active; its inactive parent alone holds back Awake.
        s.CreateObject("child", &parent->transform())->AddComponent<Recorder>(log, "child");
        s.CreateObject("own")->AddComponent<Recorder>(log, "own");
    });
    Object* own = runtime.scenes().activeScene().Find("own");
    // Unlike child, own had its Awake and OnEnable during the load; it is switched off before its
    // first Start.
    own->SetActive(false);
    log.clear();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Tick(kStepFrame).empty());

    parent->SetActive(true);
    EXPECT_EQ(log, (CallLog{"child:Awake", "child:OnEnable"}));
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"child:Start", "child:FixedUpdate", "child:Update", "child:LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationSendsOnDisableAndReactivationOnEnableWithoutASecondAwakeOrStart) {
    Object* parent = nullptr;
    LoadTestScene([&](Scene& s) {
        parent = s.CreateObject("parent");
        parent->AddComponent<Recorder>(log, "p");
        s.CreateObject("child", &parent->transform())->AddComponent<Recorder>(log, "c");
    });
    // Uses up Start, so that a second one after reactivation would show.
    Tick(kStepFrame);
    log.clear();

    parent->SetActive(false);
    EXPECT_EQ(log, (CallLog{"p:OnDisable", "c:OnDisable"}));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Tick(kStepFrame).empty());

    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (CallLog{"p:OnEnable", "c:OnEnable"}));
    EXPECT_EQ(Tick(kStepFrame), (CallLog{"p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:Update", "p:LateUpdate",
                                         "c:LateUpdate"}));
}

TEST_F(Lifecycle, DestroySendsOnDisableAndOnDestroyAtTheEndOfTheFrame) {
    Object* victim = nullptr;
    LoadTestScene([&](Scene& s) {
        Object* killer = s.CreateObject("killer");
        killer->AddComponent<Recorder>(log, "k");
        // killer is created before victim, so this Update destroys victim before victim's own
        // Update is due. All Starts are over by then, which is why v:Start and vc:Start are still
        // expected.
        auto* destroyer = killer->AddComponent<DestroysInUpdate>();
        victim = s.CreateObject("victim");
        victim->AddComponent<Recorder>(log, "v");
        s.CreateObject("child", &victim->transform())->AddComponent<Recorder>(log, "vc");
        destroyer->object = victim;
    });
    log.clear();
    // The victim misses the rest of the frame's updates; its hooks come after every LateUpdate.
    EXPECT_EQ(Tick(kShortFrame), (CallLog{"k:Start", "v:Start", "vc:Start", "k:Update", "k:LateUpdate",
                                          "v:OnDisable", "v:OnDestroy", "vc:OnDisable", "vc:OnDestroy"}));
    EXPECT_EQ(runtime.scenes().activeScene().Find("victim"), nullptr);
    EXPECT_EQ(runtime.scenes().activeScene().Find("child"), nullptr);
    EXPECT_EQ(Tick(kShortFrame), (CallLog{"k:Update", "k:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyingAComponentEndsOnlyThatComponent) {
    Object* a = nullptr;
    Recorder* doomed = nullptr;
    LoadTestScene([&](Scene& s) {
        a = s.CreateObject("a");
        doomed = a->AddComponent<Recorder>(log, "doomed");
        a->AddComponent<Recorder>(log, "kept");
    });
    Tick(kShortFrame);
    log.clear();
    Object::Destroy(doomed);
    EXPECT_TRUE(log.empty());  // the hooks wait for the end of the frame
    // Destroyed between two frames, doomed gets no Update in the next one, and its two hooks close
    // that frame.
    EXPECT_EQ(Tick(kShortFrame), (CallLog{"kept:Update", "kept:LateUpdate", "doomed:OnDisable", "doomed:OnDestroy"}));
    EXPECT_EQ(a->components().size(), 1u);
    EXPECT_EQ(a->GetComponents<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, DestroyingAComponentAndItsObjectInOneFrameSendsOnDestroyOnce) {
    LoadTestScene([this](Scene& s) {
        Object* killer = s.CreateObject("killer");
        Object* victim = s.CreateObject("victim");
        auto* destroyer = killer->AddComponent<DestroysInUpdate>();
        // Both requests lead to the same Recorder, once directly and once through its object, and
        // it must not get its hooks twice.
        destroyer->component = victim->AddComponent<Recorder>(log, "v");
        destroyer->object = victim;
    });
    log.clear();
    Tick(kShortFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "v:OnDestroy"), 1) << ::testing::PrintToString(log);
    EXPECT_EQ(std::count(log.begin(), log.end(), "v:OnDisable"), 1);
}

TEST_F(Lifecycle, DestroysInTheSameFrameWhatAnOnDestroyDestroysOrAdds) {
    Object* first = nullptr;
    LoadTestScene([&](Scene& s) {
        Object* second = s.CreateObject("second");
        second->AddComponent<Recorder>(log, "second");
        first = s.CreateObject("first");
        // Each of the four destroys second and adds a Recorder. So second is destroyed four times
        // but must end once, while each of the four added Recorders needs its own OnDestroy.
        for (int i = 0; i < 4; ++i) first->AddComponent<ActsInOnDestroy>(log, second);  // the list grows mid-loop
        s.CreateObject("bystander")->AddComponent<Recorder>(log, "bystander");
    });
    Tick(kShortFrame);
    log.clear();
    Object::Destroy(first);
    const CallLog frame = Tick(kShortFrame);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "second:OnDestroy"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "added:OnDestroy"), 4);
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(runtime.scenes().activeScene().roots().size(), 1u);
    EXPECT_EQ(runtime.scenes().activeScene().roots().front()->name(), "bystander");
    EXPECT_EQ(Tick(kShortFrame), (CallLog{"bystander:Update", "bystander:LateUpdate"}));
}

TEST_F(Lifecycle, AComponentAddedToAnInactiveObjectAwakesWhenTheObjectIsActivated) {
    Scene& scene = LoadTestScene([](Scene& s) { s.CreateObject("a")->SetActive(false); });
    Object* a = scene.roots().front();
    a->AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty());
    a->SetActive(true);
    EXPECT_EQ(log, (CallLog{"Awake", "OnEnable"}));
    const CallLog frame = Tick(kShortFrame);
    EXPECT_LT(IndexOf(frame, "Start"), IndexOf(frame, "Update"));
}

namespace {
// Looks itself up through the scene manager when destroyed, as a service unregistering would.
class FindsItselfOnDestroy : public Component {
public:
    // The count goes up when the lookup returns anything but this component, be it null or the
    // other instance. The hook goes through Runtime::current(), so shutdown has to send OnDestroy
    // while that still leads to the scene manager.
    explicit FindsItselfOnDestroy(int& found) : found_(&found) {}
    void OnDestroy() override {
        // A destroyed component is no longer found.
        if (Runtime::current()->scenes().FindObjectOfType<FindsItselfOnDestroy>(true) != this) ++*found_;
    }

private:
    int* found_;
};
}  // namespace

TEST(Runtime, SendsOnDestroyToEveryObjectOnShutdownWithTheSceneManagerStillInPlace) {
    // Declared outside the block, because the components write to it while the runtime is being
    // destroyed at the closing brace.
    int destroyed = 0;
    {
        Runtime runtime;
        runtime.scenes().Register("S",
                                  [&](Scene& s) { s.CreateObject("a")->AddComponent<FindsItselfOnDestroy>(destroyed); });
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("S"));
        Object* survivor = runtime.scenes().activeScene().CreateObject("survivor");
        survivor->AddComponent<FindsItselfOnDestroy>(destroyed);
        // Marked to outlast scene loads, survivor has to be reached by the shutdown as well as the
        // scene's own object; the expected count of 2 covers one of each.
        Object::DontDestroyOnLoad(survivor);
        runtime.Tick(0.02);
    }
    EXPECT_EQ(destroyed, 2);
}
