#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
// What a component saw of the space bar and "Horizontal" in each of its hooks.
class InputWatcher : public Component {
public:
    explicit InputWatcher(std::vector<std::string>& log) : log_(&log) {}
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Input fed in the middle of a frame waits for the next one.
        if (Input::GetKeyDown(KeyCode::Space)) InputSystem::current()->feed().KeyDown(KeyCode::X);
        if (Input::GetKey(KeyCode::X)) log_->push_back("X held");
    }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    void Note(const char* hook) {
        log_->push_back(std::string(hook) + (Input::GetKeyDown(KeyCode::Space) ? " down" : "") +
                        (Input::GetKey(KeyCode::Space) ? " held" : ""));
    }
    std::vector<std::string>* log_;
};

class EngineLoop : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.scenes().Register("Test", [this](Scene& s) { s.CreateObject("watcher")->AddComponent<InputWatcher>(seen); });
        ASSERT_TRUE(runtime.scenes().LoadSceneNow("Test"));
    }
    // One frame as the engine runs it: the back-end's events are queued, then the input frame
    // begins, then the runtime ticks.
    std::vector<std::string> Frame(double delta) {
        seen.clear();
        input.BeginFrame(delta);
        runtime.Tick(delta);
        return seen;
    }

    std::vector<std::string> seen;  // declared first: the watcher may log while the runtime goes
    Runtime runtime;
    InputSystem input;
};

using Log = std::vector<std::string>;

TEST_F(EngineLoop, TheFramesInputIsReadyForEveryPhysicsStepAndUpdateOfTheFrame) {
    Frame(0.02);  // Start
    input.feed().KeyDown(KeyCode::Space);
    EXPECT_EQ(Frame(0.04), (Log{"FixedUpdate down held", "FixedUpdate down held", "Update down held",
                                "LateUpdate down held"}));
    EXPECT_EQ(Frame(0.02), (Log{"FixedUpdate held", "Update held", "X held", "LateUpdate held"}));
    input.feed().KeyUp(KeyCode::Space);
    EXPECT_EQ(Frame(0.01), (Log{"Update", "X held", "LateUpdate"})) << "no physics step: the release is seen in Update";
}

TEST_F(EngineLoop, AxesRampOnRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    input.feed().KeyDown(KeyCode::D);
    for (int i = 0; i < 3; ++i) Frame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
}

TEST_F(EngineLoop, ALongStallCountsAsAThirdOfASecond) {
    input.feed().KeyDown(KeyCode::D);
    input.axes().Add({.name = "Slow", .positiveKey = KeyCode::D, .sensitivity = 1});
    Frame(5.0);
    EXPECT_NEAR(Input::GetAxis("Slow"), 1.0f / 3, 1e-5f);
    EXPECT_EQ(input.frameCount(), 1u);
}
}  // namespace
