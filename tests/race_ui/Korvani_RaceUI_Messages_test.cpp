/*
 * Checks the timing of race messages, drift statuses, the screen fade and the countdown by
 * stepping the game frame by frame and reading the widgets' text, colour and active state.
 * Messages wait in a shared list while one is on screen, and the moment each appears is compared
 * with a time worked out from its duration and fade. Other tests check which parts of the display
 * stay visible once the finish banner is set and while the countdown hides the canvas.
 */
#include "tests/race_ui/RaceHudFixture.h"

class RaceUIMessages : public RaceHudFixture {
protected:
    struct Change {
        std::string text;
        double at;  // game seconds after the watch began
    };
    // Runs `seconds` of frames, recording every change of the widget's text.
    std::vector<Change> Watch(const Ref<Text>& widget, double seconds) {
        std::vector<Change> changes;
        std::string last = widget->text;
        const double start = runtime.clock().timeAsDouble();
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frame();
            // The text is sampled once after each frame, so a widget cleared and refilled within
            // one frame counts as a single change.
            if (widget->text != last) changes.push_back({widget->text, runtime.clock().timeAsDouble() - start});
            last = widget->text;
        }
        return changes;
    }
};

TEST_F(RaceUIMessages, WaitingMessagesAreShownNewestFirstEachAfterTheFadeOfTheLast) {
    StartHudRace();
    ui().RaceInfo("A", 2, Color::red());
    ui().RaceInfo("B", 2, Color::white());
    ui().RaceInfo("C", 2, Color::white());
    EXPECT_EQ(ui().racingUI.raceInfo->text, "A");
    EXPECT_EQ(ui().racingUI.raceInfo->color, Color::red());
    EXPECT_EQ(ui().raceInfos, (std::vector<std::string>{"B", "C"}));

    const auto changes = Watch(ui().racingUI.raceInfo, 8);
    // A shows 2 s and fades 0.5 s (alpha falls by 2 per second); C follows at once, then B.
    // Clearing one and showing the next happen in the same frame.
    const std::vector<Change> expected{{"C", 2.5}, {"B", 5.0}, {"", 7.5}};
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].text, expected[i].text);
        EXPECT_NEAR(changes[i].at, expected[i].at, 3 * kFrame) << "for '" << expected[i].text << "'";
    }
    EXPECT_TRUE(ui().raceInfos.empty());
}

TEST_F(RaceUIMessages, AMessageFadesOutBeforeItIsCleared) {
    StartHudRace();
    ui().RaceInfo("Lap 2", 1, Color::white());
    // The fade begins at 1 s; 0.25 s later, at 2 alpha per second, 1 - 0.25 * 2 leaves 0.5.
    Seconds(1.25);
    EXPECT_EQ(ui().racingUI.raceInfo->text, "Lap 2");
    EXPECT_NEAR(ui().racingUI.raceInfo->color.a, 0.5f, 0.1f);
}

TEST_F(RaceUIMessages, ASecondDriftStatusIsClearedWhenTheFirstEnds) {
    StartHudRace();
    ui().StartCoroutine(ui().ShowDriftRaceInfo("Good Drift", Color::green()));
    Seconds(1);
    ui().StartCoroutine(ui().ShowDriftRaceInfo("Great Drift", Color::yellow()));
    EXPECT_EQ(ui().driftUI.driftStatus->text, "Great Drift");
    EXPECT_EQ(ui().driftUI.driftStatus->color, Color::yellow());
    // This is 2.1 s after the first status but only 1.1 s after the second: the first one's
    // two-second end clears whatever text is showing.
    Seconds(1.1);
    EXPECT_EQ(ui().driftUI.driftStatus->text, "");
}

TEST_F(RaceUIMessages, TheScreenFadesInFromBlackAtStartUnlessAlreadyCovered) {
    StartHudRace();
    EXPECT_NEAR(ui().screenFade->color.a, 1.0f, 0.02f);
    Seconds(1);
    EXPECT_NEAR(ui().screenFade->color.a, 0.5f, 0.03f);
    Seconds(1.1);
    EXPECT_LE(ui().screenFade->color.a, 0.0f);

    // With 0.3 of cover already on the screen, the fade call must leave the alpha as it is, even a
    // second later.
    ui().screenFade->color.a = 0.3f;
    ui().ScreenFadeOut(0.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(ui().screenFade->color.a, 0.3f);
}

TEST_F(RaceUIMessages, TheFinishBannerStaysAloneOnTheRaceDisplay) {
    StartRacing();
    ui().DisableRacePanelChildren();
    ui().SetFinishedText("RACE COMPLETED");
    EXPECT_EQ(ui().racingUI.finishedText->text, "RACE COMPLETED");
    EXPECT_TRUE(ui().racingUI.finishedText->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui().racePanel->activeSelf());
    EXPECT_FALSE(ui().racingUI.rank->gameObject().activeInHierarchy());
    EXPECT_FALSE(controls.accelerate->gameObject().activeInHierarchy());
}

TEST_F(RaceUIMessages, ContinuingFromHelpHidesTheCanvasAndStartsTheCountdown) {
    StartHudRace();
    EXPECT_TRUE(ui().HelpPanel->activeSelf());  // the scene starts in Help
    ui().HelpContinueClick();
    EXPECT_FALSE(ui().canvasObj->activeSelf());
    EXPECT_TRUE(manager().startCountdown);
    Seconds(1.1);
    EXPECT_EQ(ui().racingUI.countdown->text, "3");
    // canvasObj is inactive at this point, so the countdown can only be active in the hierarchy if
    // it lies outside that object.
    EXPECT_TRUE(ui().racingUI.countdown->gameObject().activeInHierarchy());  // the overlay stays up
    Seconds(7.2);
    EXPECT_TRUE(ui().canvasObj->activeSelf());
    EXPECT_TRUE(ui().racePanel->activeSelf());
}
