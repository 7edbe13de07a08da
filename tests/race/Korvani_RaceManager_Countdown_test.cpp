/*
 * Steps a race countdown through game time and checks which text shows when and where, and what is
 * held back until the race starts. Each test starts a race through the fixture, calls Countdown(0)
 * and then runs frames, either with Seconds to reach a chosen moment or with Watch to log the text
 * as it changes. The tests share one schedule: a second of lead-in, two seconds for each number,
 * then GO! for a second before the text clears.
 */
#include "platform/core/Time.h"
#include "race/ReplayManager.h"
#include "race_ui/CameraManager.h"
#include "tests/race/RaceFixture.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/SoundManager.h"

using RaceState = Korvani_RaceManager::RaceState;

class RaceManagerCountdown : public RaceFixture {
protected:
    struct Shown {
        std::string text;
        double at;  // game seconds after the countdown started
        float x;    // local x of the countdown text
    };

    // Runs the countdown for `seconds`, recording every change of the countdown text.
    std::vector<Shown> Watch(double seconds, double startTime) {
        // The text already on screen seeds the comparison, so only changes made while watching are
        // recorded.
        std::vector<Shown> shown;
        std::string last = ui().racingUI.countdown->text;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frame();
            const std::string& now = ui().racingUI.countdown->text;
            if (now != last)
                shown.push_back({now, runtime.clock().timeAsDouble() - startTime,
                                 ui().racingUI.countdown->transform().localPosition().x});
            last = now;
        }
        return shown;
    }
};

TEST_F(RaceManagerCountdown, ShowsThreeTwoOneAndGoAtTheirTimesThenStartsTheRace) {
    StartRace();
    // No expected entry has x at -50, so finding 0 for "3" proves that the countdown placed the
    // text itself.
    ui().racingUI.countdown->transform().SetLocalPosition({-50, 7, 0});
    const double start = runtime.clock().timeAsDouble();
    manager().Countdown(0);
    EXPECT_EQ(manager()._raceState, RaceState::Racing);  // already racing while counting
    EXPECT_TRUE(manager().startCountdown);

    const auto shown = Watch(9, start);
    ASSERT_EQ(shown.size(), 5u);
    const struct {
        const char* text;
        double at;
        float x;
    } expected[] = {{"3", 1, 0}, {"2", 3, 300}, {"1", 5, 0}, {"GO!", 7, 0}, {"", 8, 0}};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, expected[i].text);
        // The text is sampled once a frame, so a change is noticed slightly late; two and a half
        // frames of slack cover that.
        EXPECT_NEAR(shown[i].at, expected[i].at, 2.5 * kFrame) << "for " << expected[i].text;
        EXPECT_FLOAT_EQ(shown[i].x, expected[i].x) << "for " << expected[i].text;
    }
    EXPECT_TRUE(manager().raceStarted);
    EXPECT_EQ(ui().countDownAnim->triggersFired, 4);  // 3, 2, 1 and GO!
    EXPECT_TRUE(ui().canvasObj->activeSelf());
    EXPECT_EQ(CameraManager::instance->active, CameraManager::ActiveCamera::Player);
    EXPECT_TRUE(CameraManager::instance->minimapCamera->enabled());
    EXPECT_EQ(manager().GetComponent<ReplayManager>()->replayState, ReplayManager::ReplayState::Recording);
    for (Statistics* r : racers()) EXPECT_TRUE(r->GetComponent<Car_Controller>()->controllable);
}

TEST_F(RaceManagerCountdown, VehiclesStayUncontrollableUntilTheRaceStarts) {
    StartRace();
    manager().Countdown(0);
    // 7.5 s falls between GO! at 7 s and the cleared text at 8 s, so GO! on screen does not yet
    // release the cars.
    Seconds(7.5);
    EXPECT_FALSE(manager().raceStarted);
    for (Statistics* r : racers()) EXPECT_FALSE(r->GetComponent<Car_Controller>()->controllable);
}

TEST_F(RaceManagerCountdown, CountingFromFiveLeavesTheTextInPlaceUntilThree) {
    StartRace([](Korvani_RaceManager& m) { m.countdownFrom = 5; });
    ui().racingUI.countdown->transform().SetLocalPosition({-50, 7, 0});
    const double start = runtime.clock().timeAsDouble();
    manager().Countdown(0);
    // Two more numbers push everything back by four seconds: "5" at 1 s, "4" at 3 s, and so on to
    // "1" at 1 + 4 * 2 = 9 s.
    const auto shown = Watch(13, start);
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "5");
    EXPECT_FLOAT_EQ(shown[0].x, -50);
    EXPECT_EQ(shown[1].text, "4");
    EXPECT_FLOAT_EQ(shown[1].x, -50);
    EXPECT_EQ(shown[2].text, "3");
    EXPECT_FLOAT_EQ(shown[2].x, 0);
    EXPECT_EQ(shown[3].text, "2");
    EXPECT_FLOAT_EQ(shown[3].x, 300);
    EXPECT_EQ(shown[4].text, "1");
    EXPECT_FLOAT_EQ(shown[4].x, 0);
    EXPECT_NEAR(shown[4].at, 9, 2.5 * kFrame);
}

TEST_F(RaceManagerCountdown, APauseDuringTheCountdownIsIgnoredAndTheCountRunsOn) {
    StartRace();
    manager().Countdown(0);
    Seconds(2);
    EXPECT_EQ(ui().racingUI.countdown->text, "3");
    manager().PauseRace();
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    EXPECT_EQ(Time::timeScale(), 1);
    // This makes 3.1 s in all, just past the change to "2" at 3 s, so a count delayed by the pause
    // request would still show "3".
    Seconds(1.1);
    EXPECT_EQ(ui().racingUI.countdown->text, "2");
}

TEST_F(RaceManagerCountdown, MusicStartsBeforeOrAfterTheCountdownAsTheSoundManagerAsks) {
    StartRace();
    SoundManager::instance->musicStart = SoundManager::MusicStart::AfterCountdown;
    manager().Countdown(0);
    // The two waits end at 7.5 s and 8.5 s, on either side of the end of the countdown at 8 s.
    Seconds(7.5);
    EXPECT_FALSE(SoundManager::instance->bgmAudio);
    Seconds(1);
    ASSERT_TRUE(SoundManager::instance->bgmAudio);
    EXPECT_TRUE(SoundManager::instance->bgmAudio->isPlaying());
}
