#include <map>

#include "platform/core/Time.h"
#include "race/ReplayManager.h"
#include "tests/race/RaceHarness.h"

using RaceType = Korvani_RaceManager::RaceType;
using RaceState = Korvani_RaceManager::RaceState;
using ReplayState = ReplayManager::ReplayState;

// Three kinematic racers recorded from GO for exactly 600 physics steps, the player's finish
// ending the recording as it does in the game.
class Replay : public RaceHarness {
protected:
    static constexpr double kStep = 0.02;  // one physics step per tick

    void RecordRace() {
        StartHarnessRace([](Korvani_RaceManager& m) {
            m.totalRacers = 3;
            m.totalLaps = 50;
        });
        float speed = 18;
        for (Statistics* racer : racers()) driver(racer).speed = speed += 3;
        Go();
        ASSERT_EQ(replay().replayState, ReplayState::Recording);
        ASSERT_EQ(replay().racers.size(), 3u);
        // What each racer's pose was at the start of each step, as the scene saw it.
        while (replay().racers[0].vehicleState.size() < 600) {
            runtime.Tick(kStep);
            const size_t next = replay().racers[0].vehicleState.size();
            for (const ReplayManager::Racer& entry : replay().racers)
                seen[entry.racer.get()][next] = entry.racer->transform().position();
        }
        player()->FinishRace();
        runtime.Tick(kStep);
        for (const ReplayManager::Racer& entry : replay().racers) ASSERT_EQ(entry.vehicleState.size(), 600u);
    }
    ReplayManager& replay() { return *ReplayManager::instance; }
    // Every racer stands on its sample of the frame being shown (to the physics' float rounding).
    void ExpectShowing(int frame) {
        ASSERT_EQ(replay().CurrentFrame, frame);
        for (const ReplayManager::Racer& entry : replay().racers) {
            const VehicleState sample = entry.vehicleState[static_cast<size_t>(frame)];
            EXPECT_LT(Vector3::Distance(entry.racer->transform().position(), sample.Position), 1e-4f)
                << entry.racer->name() << " at frame " << frame;
            EXPECT_LT(Quaternion::Angle(entry.racer->transform().rotation(), sample.Rotation), 0.01f);
        }
    }

    std::map<Object*, std::map<size_t, Vector3>> seen;
};

TEST_F(Replay, ThreeRacersRecordedFor600StepsPlayInOrderAndStartOverAfterAFade) {
    RecordRace();
    EXPECT_EQ(replay().replayState, ReplayState::NONE);
    EXPECT_EQ(replay().GetTotalFrames(), 600);
    // The recording holds the poses the racers had.
    for (const ReplayManager::Racer& entry : replay().racers) {
        for (const auto& [index, position] : seen[entry.racer.get()]) {
            if (index >= 600) continue;
            EXPECT_EQ(entry.vehicleState[index].Position, position) << "sample " << index;
        }
    }

    Seconds(2.1);  // the results come up
    ASSERT_EQ(manager()._raceState, RaceState::Complete);
    replay().ViewReplay();
    EXPECT_EQ(manager()._raceState, RaceState::Replay);
    EXPECT_EQ(replay().replayState, ReplayState::Playing);
    EXPECT_EQ(spy().replayStarts, 1);     // the cinematic camera takes over
    EXPECT_EQ(spy().skidmarkClears, 1);   // from the start: the race's skid marks go
    for (Statistics* racer : racers()) EXPECT_TRUE(racer->finishedRace);

    for (int frame = 1; frame < 599; ++frame) {
        runtime.Tick(kStep);
        ExpectShowing(frame);
        EXPECT_FLOAT_EQ(replay().ReplayPercent, frame / 600.0f);
    }
    const size_t fadesBefore = spy().fades.size();
    runtime.Tick(kStep);  // the last sample: the replay starts over
    EXPECT_EQ(replay().CurrentFrame, 0);
    ASSERT_EQ(spy().fades.size(), fadesBefore + 1);
    EXPECT_FLOAT_EQ(spy().fades.back(), 0.3f);
    EXPECT_EQ(spy().skidmarkClears, 2);
    runtime.Tick(kStep);
    ExpectShowing(1);
}

TEST_F(Replay, SteppingBackwardsReturnsToNormalSpeedAtTheStart) {
    RecordRace();
    replay().ViewReplay();
    for (int i = 0; i < 10; ++i) runtime.Tick(kStep);
    ExpectShowing(10);
    replay().AdjustPlaybackSpeed(-1);
    for (int frame = 9; frame >= 3; --frame) {
        runtime.Tick(kStep);
        ExpectShowing(frame);
        EXPECT_EQ(replay().PlaybackSpeed, -1);
    }
    runtime.Tick(kStep);
    ExpectShowing(2);
    EXPECT_EQ(replay().PlaybackSpeed, 1);
    runtime.Tick(kStep);
    ExpectShowing(3);

    // A step back past the first sample shows the first sample.
    replay().AdjustPlaybackSpeed(-4);
    runtime.Tick(kStep);
    ExpectShowing(0);
    EXPECT_EQ(replay().PlaybackSpeed, 1);
}

TEST_F(Replay, PauseStopsGameTimeAndEverySpeedControlOrLeavingRestartsIt) {
    RecordRace();
    Seconds(2.1);
    replay().ViewReplay();
    for (int i = 0; i < 5; ++i) runtime.Tick(kStep);

    replay().PauseReplay();
    EXPECT_EQ(replay().PlaybackSpeed, 0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (int i = 0; i < 5; ++i) runtime.Tick(kStep);
    ExpectShowing(5);
    replay().PauseReplay();  // play again
    EXPECT_EQ(replay().PlaybackSpeed, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    replay().PauseReplay();
    replay().AdjustPlaybackSpeed(2);
    EXPECT_EQ(replay().PlaybackSpeed, 2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runtime.Tick(kStep);
    ExpectShowing(7);
    replay().AdjustPlaybackSpeed(2);  // a second press: normal speed
    EXPECT_EQ(replay().PlaybackSpeed, 1);

    replay().RestartReplay();
    runtime.Tick(kStep);
    ExpectShowing(1);

    replay().PauseReplay();
    replay().ExitReplay();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(replay().PlaybackSpeed, 1);
    EXPECT_EQ(manager()._raceState, RaceState::Complete);
    EXPECT_EQ(replay().replayState, ReplayState::Playing);  // it plays on behind the results
}

TEST_F(Replay, ARaceWithoutARecordingHasNoReplay) {
    StartHarnessRace([](Korvani_RaceManager& m) { m._raceType = RaceType::TimeTrial; });
    Seconds(1);
    manager().StartRace();
    Seconds(1);
    EXPECT_EQ(replay().GetTotalFrames(), 0);
    manager().SwitchRaceState(RaceState::Complete);
    replay().ViewReplay();
    manager().AutoStartReplay();
    EXPECT_EQ(manager()._raceState, RaceState::Complete);
    EXPECT_EQ(replay().replayState, ReplayState::NONE);
    EXPECT_EQ(spy().replayStarts, 0);
}

// The results screen's automatic start: the state is written directly and the screen fades in.
TEST_F(Replay, AutoStartReplayPlaysTheRecordingUnderTheCinematicCamera) {
    RecordRace();
    Seconds(2.1);
    manager().AutoStartReplay();
    EXPECT_EQ(manager()._raceState, RaceState::Replay);
    EXPECT_EQ(replay().replayState, ReplayState::Playing);
    EXPECT_EQ(spy().replayStarts, 1);
    ASSERT_FALSE(spy().fades.empty());
    EXPECT_FLOAT_EQ(spy().fades.back(), 0.5f);
    runtime.Tick(kStep);
    ExpectShowing(1);
}
