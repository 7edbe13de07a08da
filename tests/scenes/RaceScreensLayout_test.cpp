#include <string>

#include "tests/scenes/PlayFixture.h"
#include "tests/support/AutopilotWin.h"
#include "tests/support/LayoutCheck.h"

// The race screen's panels as a player meets them on the first track, each laid out for a
// 1280×720 screen and a wide 2400×1080 phone: no two texts cross, every label fits its box, every
// button lies on the screen and is a touch target.
class RaceScreensLayout : public PlayFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The faults of what the screen shows now, at the parameter's size, and the screen put back
    // to the reference so the next press lands where the player's finger would.
    std::string Check() {
        const auto [width, height] = GetParam();
        LayoutCheck::SetScreen(scene(), width, height);
        std::string faults = LayoutCheck::Crowded(scene(), width, height);
        const std::string buttons = LayoutCheck::Misplaced(scene(), width, height);
        if (buttons != "no buttons") faults += buttons;
        LayoutCheck::SetScreen(scene(), kWidth, kHeight);
        return faults;
    }
};

TEST_P(RaceScreensLayout, EveryPanelFromTheNitroOfferToTheLevelFailPageReadsCleanly) {
    LoadTrack01();
    EXPECT_EQ(Check(), "") << "the nitro offer";

    Tap("WatchButton");
    Seconds(13);  // no video comes here: the offer's timer closes it and the help page drops in
    EXPECT_EQ(Check(), "") << "the help page";

    Tap("ContinueButton");
    Seconds(9.2);
    ASSERT_EQ(manager()._raceState, RaceState::Racing);
    Seconds(3);  // the standings have settled
    EXPECT_EQ(Check(), "") << "the race's HUD";

    Tap("PauseButton");
    Seconds(0.5);
    EXPECT_EQ(Check(), "") << "the pause panel";
    Tap("SettingsButton");
    Seconds(0.5);
    EXPECT_EQ(Check(), "") << "the settings panel";
    Tap("CloseButton");
    Seconds(0.5);

    Tap("LeaveButton");
    Seconds(1.5);  // the level-fail page has slid in
    ASSERT_EQ(manager()._raceState, RaceState::KnockedOut);
    EXPECT_EQ(Check(), "") << "the level-fail page";
}

TEST_P(RaceScreensLayout, TheResultsAndLevelCompletePagesReadCleanly) {
    LoadTrack01();
    Tap("CloseButton");  // no nitro
    Seconds(1);
    Tap("ContinueButton");
    ASSERT_NO_FATAL_FAILURE(WinByAutopilot(scene(), [this] { Frame(); }));
    Seconds(2);
    EXPECT_EQ(Check(), "") << "the level-complete page";
}

INSTANTIATE_TEST_SUITE_P(Screens, RaceScreensLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
