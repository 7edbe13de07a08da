#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

// Every lifecycle hook the Recorders of a test saw, in call order: "<label>:<hook>", or just
// "<hook>" for a Recorder without a label.
using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(CallLog& log, std::string label = "") : log_(&log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(std::string_view hook) {
        log_->push_back(label_.empty() ? std::string(hook) : label_ + ":" + std::string(hook));
    }

private:
    CallLog* log_;  // shared with copies made by Instantiate
    std::string label_;
};

// A runtime with a test scene built through the scene manager, as the game builds its scenes.
class CoreTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // Registers the build under "Test" and loads it at once (Awake and OnEnable run here).
    Scene& LoadTestScene(SceneManager::BuildStep build) {
        runtime.scenes().Register("Test", std::move(build));
        EXPECT_TRUE(runtime.scenes().LoadSceneNow("Test"));
        return runtime.scenes().activeScene();
    }

    // Runs one frame and returns what the Recorders logged during it.
    CallLog Tick(double delta = kFrame) {
        const size_t mark = log.size();
        runtime.Tick(delta);
        return CallLog(log.begin() + static_cast<std::ptrdiff_t>(mark), log.end());
    }

    void Frames(int count, double delta = kFrame) {
        for (int i = 0; i < count; ++i) runtime.Tick(delta);
    }

    CallLog log;  // declared first: the runtime's scenes still log while they are torn down
    Runtime runtime;
};
