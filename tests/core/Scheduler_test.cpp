/*
 * Checks when waiting coroutines resume and when delayed calls by name fire, counted in frames.
 * The fixture puts a Sequencer and a Caller on one object; the tests start sequences or calls on
 * them, run frames and compare the recorded frame numbers. Those follow from the frame length: at
 * 60 frames per second, a wait of 0.5 s begun before the first frame ends in frame 30. Other tests
 * destroy, deactivate or cancel something midway and then run well past the due time, to show that
 * nothing more happens.
 */
#include "platform/core/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {
using FrameList = std::vector<std::uint64_t>;

// Timed sequences written the way game code writes them: member coroutines of a component.
// What they record goes to the test's own storage, so a sequence resumed after its component
// was freed would still be seen (and reported by ASan).
class Sequencer : public Component {
public:
    // Both pointers start out null and have to be set before a sequence that writes through them
    // is started.
    CallLog* log = nullptr;
    FrameList* resumedAt = nullptr;
    bool ready = false;

    // Starts a game-time wait of `seconds` in the Update of frame `startInFrame`.
    std::uint64_t startInFrame = 0;
    float seconds = 0;
    void Update() override {
        // Zero means never start. The exact match on the frame count starts the wait only once.
        if (startInFrame != 0 && Time::frameCount() == startInFrame) StartCoroutine(WaitGame(seconds));
    }

    Coroutine WaitGame(float s) {
        co_await WaitForSeconds(s);
        resumedAt->push_back(Time::frameCount());
    }
    Coroutine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt->push_back(Time::frameCount());
    }
    Coroutine WaitNextFrame() {
        co_await NextFrame();
        resumedAt->push_back(Time::frameCount());
    }
    Coroutine WaitReady() {
        // The condition is a callable and not a value, so it can be asked again in later frames.
        co_await WaitUntil([this] { return ready; });
        resumedAt->push_back(Time::frameCount());
    }
    Coroutine Outer(bool innerWaits) {
        log->push_back("outer:begin");
        // Inner runs at once up to its own first wait, and Outer stays suspended here until Inner
        // has ended.
        co_await Inner(innerWaits);
        log->push_back("outer:after-inner@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds(0.5f);
        log->push_back("outer:end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Inner(bool waits) {
        log->push_back("inner:begin");
        // With waits false, Inner runs to its end without suspending, which tests the path where
        // the awaited sequence is already done.
        if (waits) co_await WaitForSeconds(0.5f);
        log->push_back("inner:end@" + std::to_string(Time::frameCount()));
    }
    Coroutine Steps() {
        log->push_back("step 1");
        co_await NextFrame();
        log->push_back("step 2");
    }
    // Destroys its own object, then tries to go on.
    Coroutine DestroySelf() {
        co_await NextFrame();
        Object::Destroy(&gameObject());
        // Destroy does not cut off the running body; it goes on to this wait, and from here it
        // must never be resumed.
        co_await NextFrame();
        resumedAt->push_back(Time::frameCount());
    }
};

// Delayed calls by name.
class Caller : public Component {
public:
    CallLog* log = nullptr;
    FrameList fired, otherFired;
    std::vector<float> firedAt;
    bool invokeInFirstUpdate = false;

    Caller() {
        // Invoke finds a method by its string, so each callable method has to be registered under
        // a name first.
        DefineInvokable("Fire", &Caller::Fire);
        DefineInvokable("Other", &Caller::Other);
    }
    void Fire() {
        fired.push_back(Time::frameCount());
        firedAt.push_back(Time::time());
        // The log stays null in tests that need only the frame numbers.
        if (log) log->push_back("Fire@" + std::to_string(Time::frameCount()));
    }
    void Other() { otherFired.push_back(Time::frameCount()); }
    void Update() override {
        if (log) log->push_back("Update@" + std::to_string(Time::frameCount()));
        // Calling from inside an Update shows whether a call without delay still runs in the same
        // frame or waits for the next.
        if (invokeInFirstUpdate && Time::frameCount() == 1) Invoke("Fire", 0);
    }
};

class Scheduling : public CoreTest {
protected:
    // Both components sit on the same object, so destroying or deactivating it affects sequences
    // and delayed calls alike.
    void SetUp() override {
        LoadTestScene([this](Scene& s) {
            Object* o = s.CreateObject("seq");
            seq = o->AddComponent<Sequencer>();
            seq->log = &log;
            seq->resumedAt = &resumed;
            caller = o->AddComponent<Caller>();
        });
    }
    // These raw pointers dangle once a test has destroyed the object and run a frame.
    Sequencer* seq = nullptr;
    Caller* caller = nullptr;
    FrameList resumed;
};

// One row: frames last `frame` seconds, the wait starts in the Update of startFrame, and it must
// resume in exactly resumeFrame. With 0.1 s frames, a wait of 0.25 s begun in frame 3 has 0.2 s
// behind it in frame 5 and 0.3 s in frame 6, so it resumes in 6. A wait of 0 still takes until the
// next frame.
struct WaitCase {
    double frame;
    std::uint64_t startFrame;
    float seconds;
    std::uint64_t resumeFrame;
};
}  // namespace

TEST(Scheduler, ResumesAGameTimeWaitOnTheFirstFrameAfterItHasPassed) {
    const WaitCase cases[] = {
        {1.0 / 60, 1, 1.0f, 61}, {1.0 / 60, 7, 1.0f, 67},  {1.0 / 60, 30, 0.5f, 60}, {0.1, 3, 0.3f, 6},
        {0.1, 3, 0.25f, 6},      {0.02, 1, 2.0f, 101},     {0.05, 2, 0.0f, 3},
    };
    for (const WaitCase& c : cases) {
        // A new runtime per case starts the frame count over, so the rows do not depend on each
        // other.
        Runtime fresh;
        FrameList at;
        fresh.scenes().Register("S", [&](Scene& s) {
            auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
            q->resumedAt = &at;
            q->startInFrame = c.startFrame;
            q->seconds = c.seconds;
        });
        fresh.scenes().LoadSceneNow("S");
        // The five extra frames would reveal a second resumption, since the whole list is
        // compared.
        for (std::uint64_t f = 1; f <= c.resumeFrame + 5; ++f) fresh.Tick(c.frame);
        EXPECT_EQ(at, FrameList{c.resumeFrame}) << "frame " << c.frame << ", start " << c.startFrame << ", wait "
                                               << c.seconds;
    }
}

TEST_F(Scheduling, StretchesAGameTimeWaitWithTheTimeScale) {
    Time::SetTimeScale(0.5f);
    seq->StartCoroutine(seq->WaitGame(1));
    Frames(130);
    // At half speed, 1 s of game time takes 2 s of frames, that is 120.
    EXPECT_EQ(resumed, FrameList{120});
}

TEST_F(Scheduling, FreezesGameTimeWaitsAndDelayedCallsAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Time::SetTimeScale(0);
    seq->StartCoroutine(seq->WaitGame(1));
    seq->StartCoroutine(seq->WaitReal(1));
    caller->Invoke("Fire", 0.5f);
    caller->InvokeRepeating("Other", 0.1f, 0.1f);
    Frames(180);
    // 180 frames are 3 s of real time but no game time, so the real-time wait ends in frame 60 and
    // the rest stays pending.
    EXPECT_EQ(resumed, FrameList{60});  // only the real-time wait
    EXPECT_TRUE(caller->fired.empty());
    EXPECT_TRUE(caller->otherFired.empty());
    EXPECT_TRUE(caller->IsInvoking("Fire"));

    Time::SetTimeScale(1);
    Frames(61);
    // The game-time wait had its full second left when time went on after frame 180, so it ends in
    // 240. By the same count the calls come at 180 + 30 and 180 + 6.
    EXPECT_EQ(resumed, (FrameList{60, 240}));
    EXPECT_EQ(caller->fired, FrameList{210});
    EXPECT_EQ(caller->otherFired.front(), 186u);
}

TEST_F(Scheduling, ResumesANextFrameWaitInTheNextFrame) {
    seq->StartCoroutine(seq->WaitNextFrame());
    Frames(3);
    // Started before any frame had run, at frame count 0, so the next frame is 1.
    EXPECT_EQ(resumed, FrameList{1});
    Frames(1);
    // Started after frame 4: resumes in frame 5.
    seq->StartCoroutine(seq->WaitNextFrame());
    Frames(2);
    EXPECT_EQ(resumed, (FrameList{1, 5}));
}

TEST_F(Scheduling, ResumesAWaitUntilInTheFrameItsConditionHolds) {
    seq->StartCoroutine(seq->WaitReady());
    Frames(5);
    EXPECT_TRUE(resumed.empty());
    // Set between frames 5 and 6, so frame 6 is the first whose check can see it.
    seq->ready = true;
    Frames(3);
    EXPECT_EQ(resumed, FrameList{6});
}

TEST_F(Scheduling, RunsAStartedSequenceAtOnceUpToItsFirstWait) {
    seq->StartCoroutine(seq->Steps());
    // No frame has run yet, so the first step was logged inside StartCoroutine itself.
    EXPECT_EQ(log, CallLog{"step 1"});
    Frames(1);
    EXPECT_EQ(log, (CallLog{"step 1", "step 2"}));
}

TEST_F(Scheduling, AwaitsANestedSequenceToItsEndBeforeGoingOn) {
    seq->StartCoroutine(seq->Outer(true));
    EXPECT_EQ(log, (CallLog{"outer:begin", "inner:begin"}));
    Frames(100);
    // Inner's 0.5 s ends in frame 30 and Outer goes on in that same frame; its own 0.5 s counts
    // from there and ends in 60.
    EXPECT_EQ(log, (CallLog{"outer:begin", "inner:begin", "inner:end@30", "outer:after-inner@30", "outer:end@60"}));
    EXPECT_EQ(runtime.scheduler().runningSequences(), 0);
}

TEST_F(Scheduling, GoesOnAtOnceAfterANestedSequenceThatDoesNotWait) {
    seq->StartCoroutine(seq->Outer(false));
    // The @0 entries show that the nested sequence and the code after it ran before the first
    // frame.
    EXPECT_EQ(log, (CallLog{"outer:begin", "inner:begin", "inner:end@0", "outer:after-inner@0"}));
    Frames(31);
    EXPECT_EQ(log.back(), "outer:end@30");
}

TEST_F(Scheduling, NeverResumesASequenceWhoseObjectWasDestroyedMidWait) {
    seq->StartCoroutine(seq->WaitGame(1));
    seq->StartCoroutine(seq->WaitReal(1));
    Frames(30);
    Object::Destroy(&seq->gameObject());
    // The sequences are dropped by Destroy itself, not when the object is freed at the end of the
    // frame.
    EXPECT_EQ(runtime.scheduler().runningSequences(), 0);
    Frames(120);  // the component is freed after frame 30; a resumption would write through it
    EXPECT_TRUE(resumed.empty());
}

TEST_F(Scheduling, NeverResumesASequenceWhoseComponentWasDestroyedMidWait) {
    seq->StartCoroutine(seq->WaitNextFrame());
    // Only the component goes here; its object lives on, and the sequence must still end.
    Object::Destroy(seq);
    Frames(5);
    EXPECT_TRUE(resumed.empty());
}

TEST_F(Scheduling, StopsASequenceWhenItsObjectIsDeactivatedForGood) {
    seq->StartCoroutine(seq->WaitGame(1));
    Frames(30);
    seq->gameObject().SetActive(false);
    Frames(10);
    // Activating the object again does not bring the sequence back, though the 120 frames that
    // follow would be plenty for the half second it had left.
    seq->gameObject().SetActive(true);
    Frames(120);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(runtime.scheduler().runningSequences(), 0);
}

TEST_F(Scheduling, EndsASequenceThatDestroysItsOwnObject) {
    // The sequence is dropped while its own body is running, a harder case than being dropped
    // while it waits.
    seq->StartCoroutine(seq->DestroySelf());
    Frames(5);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(runtime.scheduler().runningSequences(), 0);
}

TEST_F(Scheduling, StopsOneSequenceByItsId) {
    const SequenceId stopped = seq->StartCoroutine(seq->WaitGame(0.5f));
    seq->StartCoroutine(seq->WaitGame(1));
    seq->StopCoroutine(stopped);
    Frames(70);
    // The stopped sequence would have added frame 30 to the list.
    EXPECT_EQ(resumed, FrameList{60});
}

TEST_F(Scheduling, RefusesToStartASequenceOnAnInactiveObject) {
    LogCapture logs;
    seq->gameObject().SetActive(false);
    // An id of 0 means that no sequence was started.
    EXPECT_EQ(seq->StartCoroutine(seq->WaitNextFrame()), 0u);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "StartCoroutine: 'seq' is inactive; the sequence does not start"));
}

TEST_F(Scheduling, FiresARepeatingCallAfterItsFirstDelayAndThenAtItsRate) {
    caller->InvokeRepeating("Fire", 0.1f, 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    Frames(120);  // 2 s
    // The first delay of 0.1 s is 6 frames and the rate of 0.5 s is 30, giving 6, 36, 66 and 96.
    // The next call would come in 126, after the last frame run here.
    EXPECT_EQ(caller->fired, (FrameList{6, 36, 66, 96}));
    ASSERT_EQ(caller->firedAt.size(), 4u);
    const float expected[] = {0.1f, 0.6f, 1.1f, 1.6f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(caller->firedAt[i], expected[i], 1e-4f);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
}

TEST_F(Scheduling, RunsACallWithNoDelayInTheNextFrameBeforeTheUpdates) {
    caller->log = &log;
    caller->invokeInFirstUpdate = true;
    Frames(3);
    // Invoked during the Update of frame 1, the call waits for frame 2 and runs there ahead of
    // that frame's Update.
    EXPECT_EQ(log, (CallLog{"Update@1", "Fire@2", "Update@2", "Update@3"}));
    EXPECT_FALSE(caller->IsInvoking("Fire"));
}

TEST_F(Scheduling, RunsADelayedCallOnceOnTheFirstFrameItIsDue) {
    caller->Invoke("Fire", 0.5f);
    Frames(90);
    // The 90 frames leave room for repeats in 60 and 90, so a single entry shows that the call ran
    // once.
    EXPECT_EQ(caller->fired, FrameList{30});
}

TEST_F(Scheduling, CancelsOnlyTheNamedCall) {
    caller->InvokeRepeating("Fire", 0.1f, 0.1f);
    caller->Invoke("Other", 0.5f);
    caller->CancelInvoke("Fire");
    EXPECT_FALSE(caller->IsInvoking("Fire"));
    EXPECT_TRUE(caller->IsInvoking("Other"));
    // Without a name, this asks whether the component has any call pending.
    EXPECT_TRUE(caller->IsInvoking());
    Frames(60);
    EXPECT_TRUE(caller->fired.empty());
    EXPECT_EQ(caller->otherFired, FrameList{30});
    // The cancelled call is gone and the single one has fired, so nothing is pending.
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(Scheduling, CancelsEveryCallOfTheComponentWithoutAName) {
    caller->InvokeRepeating("Fire", 0.1f, 0.1f);
    caller->Invoke("Other", 0.5f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    Frames(60);
    EXPECT_TRUE(caller->fired.empty());
    EXPECT_TRUE(caller->otherFired.empty());
}

TEST_F(Scheduling, LogsAndSkipsACallOfAnUnknownName) {
    LogCapture logs;
    caller->Invoke("Nope", 0);
    caller->InvokeRepeating("Nope", 0, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Invoke: 'seq' has no method named 'Nope'"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "InvokeRepeating: 'seq' has no method named 'Nope'"));
    // The unknown name is refused when Invoke is called, so nothing is left in the queue for it.
    EXPECT_FALSE(caller->IsInvoking("Nope"));
}

TEST_F(Scheduling, DropsTheCallsOfADestroyedComponent) {
    caller->log = &log;
    caller->InvokeRepeating("Fire", 0.1f, 0.1f);
    // Ten frames let the call fire in frame 6 and leave the next one pending when the object is
    // destroyed.
    Frames(10);
    Object::Destroy(&caller->gameObject());
    // Removes the entries made so far, so that any later Fire or Update would stand out.
    log.clear();
    Frames(60);  // the component is freed after frame 10; a call would reach freed memory
    EXPECT_TRUE(log.empty());
}
