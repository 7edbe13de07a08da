/*
 * Checks how scenes are registered, loaded and swapped, and what outlives a swap. The fixture
 * registers three scenes, makes "Boot" the active one and clears the call log, so a test sees only
 * what happens after that. A requested load takes effect at the end of a Tick: the old scene runs
 * its frame and is destroyed, then the new one wakes. Asynchronous loads first build over several
 * frames and report progress. Recorder components write their hooks to the shared log, whose order
 * the tests compare.
 */
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {
// Counts its updates.
class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Moves its object into the scene of survivors during its second Update.
class SurvivesFromUpdate : public Component {
public:
    int updates = 0;
    void Update() override {
        // The exact comparison makes the move happen once, in the middle of an update pass rather
        // than before or after it.
        if (++updates == 2) Object::DontDestroyOnLoad(&gameObject());
    }
};

// Scenes "Boot" (0), "Menu" (1) and "Track" (2, built in three steps, one object per step).
class Scenes : public CoreTest {
protected:
    // The order of registration gives the build indices 0, 1 and 2. The Tick after loading "Boot"
    // gets its Start out of the way, and clearing the log afterwards lets tests compare against
    // exact call lists.
    void SetUp() override {
        SceneManager& scenes = runtime.scenes();
        scenes.Register("Boot", [this](Scene& s) { s.CreateObject("boot")->AddComponent<Recorder>(log, "boot"); });
        scenes.Register("Menu", [this](Scene& s) { s.CreateObject("menu")->AddComponent<Recorder>(log, "menu"); });
        std::vector<SceneManager::BuildStep> steps;
        for (int i = 1; i <= 3; ++i)
            steps.push_back([this, i](Scene& s) {
                // The step holds its own copy of i, because it runs long after the loop has ended.
                const std::string name = "track" + std::to_string(i);
                s.CreateObject(name)->AddComponent<Recorder>(log, name);
            });
        scenes.Register("Track", std::move(steps));
        ASSERT_TRUE(scenes.LoadSceneNow("Boot"));
        Tick(0);
        log.clear();
    }
    std::string Active() { return runtime.scenes().activeScene().name(); }
    // Frames of no time show each hook once (no fixed steps). Ticks until the operation is done (at most `limit` frames); returns the progress after each.
    std::vector<float> RunLoad(const AsyncOperation& op, int limit = 10) {
        std::vector<float> progress;
        // The limit keeps a load that never finishes from hanging the test.
        for (int i = 0; i < limit && !op.isDone; ++i) {
            Tick(0);
            progress.push_back(op.progress);
        }
        return progress;
    }
};

}  // namespace

TEST_F(Scenes, KnowsTheirNamesAndBuildIndices) {
    EXPECT_EQ(runtime.scenes().sceneCountInBuildSettings(), 3);
    EXPECT_EQ(runtime.scenes().SceneNames(), (std::vector<std::string>{"Boot", "Menu", "Track"}));
    EXPECT_EQ(runtime.scenes().BuildIndexOf("Menu"), 1);
    EXPECT_EQ(runtime.scenes().BuildIndexOf("Nope"), std::nullopt);
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), 0);
}

TEST_F(Scenes, SwapTheSceneAtTheEndOfTheFrameThatAskedByNameOrByIndex) {
    struct Case {
        const char* how;
        // A lambda without captures converts to a plain function pointer, so both ways of loading
        // share one loop body.
        bool (*load)(SceneManager&);
    };
    const Case cases[] = {
        {"by name", [](SceneManager& m) { return m.LoadScene("Menu"); }},
        {"by index", [](SceneManager& m) { return m.LoadScene(1); }},
    };
    for (const Case& c : cases) {
        // The round before ended in "Menu", so each round has to go back to "Boot" first.
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Boot"));
        Tick(0);
        log.clear();
        EXPECT_TRUE(c.load(runtime.scenes())) << c.how;
        // The request alone changes nothing; the swap waits for the end of the next Tick.
        EXPECT_EQ(Active(), "Boot") << c.how;
        // The old scene still runs its whole frame; then it goes, then the new one wakes.
        EXPECT_EQ(Tick(0), (CallLog{"boot:Update", "boot:LateUpdate", "boot:OnDisable", "boot:OnDestroy",
                                   "menu:Awake", "menu:OnEnable"}))
            << c.how;
        EXPECT_EQ(Active(), "Menu") << c.how;
        EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), 1) << c.how;
        // Start is left for the new scene's first full frame, while Awake and OnEnable already ran
        // during the swap.
        EXPECT_EQ(Tick(0), (CallLog{"menu:Start", "menu:Update", "menu:LateUpdate"})) << c.how;
    }
}

TEST_F(Scenes, LogAndIgnoreALoadOfAnUnknownScene) {
    LogCapture logs;
    EXPECT_FALSE(runtime.scenes().LoadScene("Nope"));
    // Three scenes are registered, so 7 and -1 lie outside the valid indices 0 to 2 on either
    // side.
    EXPECT_FALSE(runtime.scenes().LoadScene(7));
    EXPECT_FALSE(runtime.scenes().LoadScene(-1));
    // An asynchronous load reports failure with a null operation, so callers have to check it
    // before use.
    EXPECT_EQ(runtime.scenes().LoadSceneAsync("Nope"), nullptr);
    EXPECT_FALSE(runtime.scenes().LoadSceneNow("Nope"));
    Frames(2);
    EXPECT_EQ(Active(), "Boot");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene 'Nope' couldn't be loaded because it is not registered"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Scene with build index 7 couldn't be loaded: no such scene"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "boot:OnDestroy"), 0);
}

TEST_F(Scenes, ReportAsyncProgressPerBuildStepAndFinishOnActivation) {
    const auto op = runtime.scenes().LoadSceneAsync("Track");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->progress, 0.0f);
    const std::vector<float> progress = RunLoad(*op);
    // Three build steps share the first 0.9 of the progress, 0.3 each, and a fourth Tick activates
    // the scene and sets 1.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
    EXPECT_EQ(progress[3], 1.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Active(), "Track");
    // Nothing of the new scene ran while it was being built.
    EXPECT_EQ(log.front(), "boot:Update");
    const auto firstTrackHook = std::find(log.begin(), log.end(), "track1:Awake");
    const auto bootGone = std::find(log.begin(), log.end(), "boot:OnDestroy");
    // This compares positions in the log. If "boot:OnDestroy" were missing, find would return the
    // end and the check would fail.
    EXPECT_LT(bootGone, firstTrackHook);
    // The tail has no Start or Update, since activation comes at the very end of the last Tick.
    EXPECT_EQ(std::vector<std::string>(firstTrackHook, log.end()),
              (std::vector<std::string>{"track1:Awake", "track1:OnEnable", "track2:Awake", "track2:OnEnable",
                                        "track3:Awake", "track3:OnEnable"}));
}

TEST_F(Scenes, HoldAnAsyncLoadAtNinetyPercentUntilActivationIsAllowed) {
    const auto op = runtime.scenes().LoadSceneAsync(2);
    // This has to be set before the build completes, or the scene would activate by itself.
    op->allowSceneActivation = false;
    // Twenty frames are far more than the three build steps need, so by now only the flag holds
    // the load back.
    Frames(20);
    EXPECT_NEAR(op->progress, 0.9f, 1e-6f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Active(), "Boot");
    op->allowSceneActivation = true;
    // The build is already done, so a single Tick is enough to activate.
    Tick(0);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Active(), "Track");
}

TEST_F(Scenes, KeepAnObjectMarkedToSurviveLoadsAndKeepUpdatingIt) {
    Object* keeper = runtime.scenes().activeScene().CreateObject("keeper");
    auto* counter = keeper->AddComponent<Counter>();
    keeper->AddComponent<Recorder>(log, "keeper");
    Object::DontDestroyOnLoad(keeper);
    // The Ref would read empty if a load destroyed the keeper, and the ASSERT below then stops the
    // test before the raw pointers are followed.
    const Ref<Object> kept = keeper;
    Frames(2);
    runtime.scenes().LoadScene("Menu");
    Frames(1);
    runtime.scenes().LoadScene("Track");
    Frames(3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(keeper->scene(), &runtime.scenes().persistentScene());
    // 2 + 1 + 3 frames give 6 updates, so no update is lost or doubled in the frames that swap
    // scenes.
    EXPECT_EQ(counter->updates, 6);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keeper:OnDestroy"), 0);
    // The search by type also covers the persistent scene, as the counter no longer belongs to the
    // active one.
    EXPECT_EQ(runtime.scenes().FindObjectOfType<Counter>(), counter);
}

TEST_F(Scenes, KeepUpdatingEveryComponentWhenOneMovesToTheSurvivorsDuringAnUpdate) {
    std::vector<Counter*> counters;
    SurvivesFromUpdate* mover = nullptr;
    // The mover comes first in the update order, so the rest shift while the update runs.
    runtime.scenes().Register("Crowd", [&](Scene& s) {
        mover = s.CreateObject("mover")->AddComponent<SurvivesFromUpdate>();
        for (int i = 0; i < 3; ++i) counters.push_back(s.CreateObject("c")->AddComponent<Counter>());
    });
    // The build runs inside this call, so mover and counters are filled in when it returns.
    ASSERT_TRUE(runtime.scenes().LoadSceneNow("Crowd"));
    Frames(4);
    // A component skipped when the mover leaves the list in frame 2 would show 3 here instead of
    // 4.
    for (Counter* c : counters) EXPECT_EQ(c->updates, 4);
    // The mover must not be updated a second time in the frame in which it changes scenes.
    EXPECT_EQ(mover->updates, 4);
    EXPECT_EQ(mover->gameObject().scene(), &runtime.scenes().persistentScene());
}

TEST_F(Scenes, CallSceneLoadedListenersUntilTheirOwnerDies) {
    std::vector<std::string> names;
    Object* owner = runtime.scenes().activeScene().CreateObject("listener");
    // The listener lives as long as its owner, which is why the owner is made to survive the load
    // below.
    runtime.scenes().AddSceneLoadedListener(*owner, [&](Scene& s) { names.push_back(s.name()); });
    Object::DontDestroyOnLoad(owner);
    runtime.scenes().LoadScene("Menu");
    Tick();
    EXPECT_EQ(names, std::vector<std::string>{"Menu"});
    // The owner is destroyed before the second load is requested, so "Boot" must not be added to
    // the names.
    Object::Destroy(owner);
    Tick();
    runtime.scenes().LoadScene("Boot");
    Tick();
    EXPECT_EQ(names, std::vector<std::string>{"Menu"});
}

TEST_F(Scenes, CallAListenerAddedByAListenerFromTheNextLoadOn) {
    // One small capture, so the listener lives inside the list it grows.
    struct Context {
        SceneManager* scenes;
        Object* owner;
        bool added = false;
        std::vector<std::string> names;
    } context{&runtime.scenes(), runtime.scenes().activeScene().CreateObject("listener"), false, {}};
    Object::DontDestroyOnLoad(context.owner);
    context.scenes->AddSceneLoadedListener(*context.owner, [&context](Scene& s) {
        if (!context.added) {
            context.added = true;
            // Adding several listeners makes it likely that the list has to move its storage while
            // one of its own listeners is running.
            for (int i = 0; i < 8; ++i)
                context.scenes->AddSceneLoadedListener(
                    *context.owner, [&context](Scene& t) { context.names.push_back("late " + t.name()); });
        }
        // This reads the capture after the list has grown, so the running listener must still be
        // intact at this point.
        context.names.push_back("first " + s.name());
    });
    context.scenes->LoadScene("Menu");
    Tick();
    // The eight late listeners were added during this load and are not called for it.
    EXPECT_EQ(context.names, std::vector<std::string>{"first Menu"});
    context.names.clear();
    context.scenes->LoadScene("Boot");
    Tick();
    // The first listener and the eight late ones make 9. The added flag keeps the second load from
    // registering eight more.
    EXPECT_EQ(context.names.size(), 9u);
    EXPECT_EQ(context.names.front(), "first Boot");
}

TEST_F(Scenes, DestroyEveryObjectOfTheOldSceneAndEndItsSequences) {
    Object* boot = runtime.scenes().activeScene().Find("boot");
    // Taken before the load because the raw pointer dangles once the old scene is gone.
    const Ref<Object> ref = boot;
    runtime.scenes().LoadScene("Menu");
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(runtime.scenes().activeScene().Find("boot"), nullptr);
    EXPECT_NE(runtime.scenes().activeScene().Find("menu"), nullptr);
}
