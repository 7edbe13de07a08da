// The race screen's controls as a player meets them on Track01: keys through the input layer,
// pointer presses on the widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "profile/ProfileKeys.h"
#include "tests/scenes/PlayFixture.h"

namespace {

// Adds a key tap and a panel check to the play fixture. The outcome is read from the race manager,
// the panels, and the global time scale and volume.
class RaceScreenControlsTest : public PlayFixture {
protected:
    // The key is down for one frame and up for the next, so the following call counts as a fresh
    // press. Each call therefore moves the game on by two frames.
    void Key(KeyCode key) {
        input.feed().KeyDown(key);
        Frame();
        input.feed().KeyUp(key);
        Frame();
    }
    // An unset panel counts as hidden instead of being dereferenced, and so does an active panel
    // under an inactive parent.
    bool Shown(const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); }
};

TEST_F(RaceScreenControlsTest, EscapeBeforeTheStartChangesNothingAndPausesTheRunningRace) {
    LoadTrack01();
    ASSERT_EQ(manager()._raceState, RaceState::StartNitro);
    Key(KeyCode::Escape);
    EXPECT_EQ(manager()._raceState, RaceState::StartNitro) << "the nitro offer stays up";
    EXPECT_TRUE(Shown(ui().NitroPopPanel));

    Tap("WatchButton");
    ASSERT_EQ(manager()._raceState, RaceState::Help);
    Key(KeyCode::Escape);
    EXPECT_EQ(manager()._raceState, RaceState::Help) << "the help page stays up";
    EXPECT_TRUE(Shown(ui().HelpPanel));

    // "GO!" shows about 7 s into the countdown; a press then must not freeze the start.
    Tap("ContinueButton");
    // Lands between "GO!" and the start itself. If the countdown became shorter, the assertion
    // below would stop the test before it pressed Escape in the wrong phase.
    Seconds(7.3);
    ASSERT_FALSE(manager().raceStarted);
    Key(KeyCode::Escape);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_NE(manager()._raceState, RaceState::Paused);
    Seconds(1.5);
    ASSERT_TRUE(manager().raceStarted) << "the countdown ran on to the start";
    EXPECT_TRUE(Shown(ui().canvasObj));

    Key(KeyCode::Escape);
    EXPECT_EQ(manager()._raceState, RaceState::Paused);
    EXPECT_TRUE(Shown(ui().pausePanel));
    EXPECT_EQ(Time::timeScale(), 0);
    // This press has to work at time scale 0, so the handling of the key cannot depend on game
    // time moving on.
    Key(KeyCode::Escape);
    EXPECT_EQ(manager()._raceState, RaceState::Racing);
    EXPECT_TRUE(Shown(ui().racePanel));
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace

namespace {

TEST_F(RaceScreenControlsTest, RestartingWithRWhilePausedStartsTheRaceWithTimeAndSoundRunning) {
    StartRacing();
    Key(KeyCode::Escape);
    ASSERT_EQ(manager()._raceState, RaceState::Paused);
    // Confirms that the pause muted the sound, so the volume of 1 found after the restart shows
    // that it was restored.
    ASSERT_EQ(AudioListener::volume(), 0);
    Key(KeyCode::R);
    Seconds(0.2);
    ASSERT_EQ(manager()._raceState, RaceState::StartNitro) << "the race scene was loaded again";
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    // The height is taken while the panel is still on its way; a frozen slide would give the same
    // height again half a second later.
    const float slid = ui().NitroPopPanel->transform().position().y;
    Seconds(0.5);
    EXPECT_NE(ui().NitroPopPanel->transform().position().y, slid) << "the offer slides in: time runs";
}

}  // namespace

namespace {

// The visible texts of the help panel, one line each.
std::string HelpTexts(Object& panel) {
    std::string all;
    // Texts that are inactive or disabled are left out, so only what the player can read is
    // compared.
    for (const Text* t : panel.GetComponentsInChildren<Text>())
        if (t->isActiveAndEnabled()) all += t->text + "\n";
    return all;
}

TEST_F(RaceScreenControlsTest, TheHelpPageExplainsTheRaceTypeAndTheDesktopKeys) {
    using RaceType = Korvani_RaceManager::RaceType;
    std::vector<std::string> seen;
    for (RaceType type : {RaceType::Circuit, RaceType::LapKnockout, RaceType::Checkpoints}) {
        SCOPED_TRACE(Korvani_RaceManager::RaceTypeName(type));
        // Stored before the load, because the race takes its type from the profile; the assertion
        // on _raceType confirms that it did.
        Prefs::SetString(ProfileKeys::RaceType, Korvani_RaceManager::RaceTypeName(type));
        LoadTrack01();
        ASSERT_EQ(manager()._raceType, type);
        Tap("WatchButton");
        ASSERT_EQ(manager()._raceState, RaceState::Help);
        const std::string shown = HelpTexts(*ui().HelpPanel);
        EXPECT_NE(shown.find("Esc"), std::string::npos) << shown;  // the keys of the keyboard
        // The blank after the C keeps a word such as "Checkpoint" from passing as the C key.
        EXPECT_NE(shown.find("C "), std::string::npos) << shown;
        // Compares with the pages before it: none for the first type, one for the second, two for
        // the third.
        for (const std::string& other : seen) EXPECT_NE(shown, other);
        seen.push_back(shown);
    }
}

}  // namespace

namespace {

TEST_F(RaceScreenControlsTest, AccelerateByItselfDrivesTheRickshawWithoutAPedal) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        // Set before the race starts, so each round runs under one setting from its beginning.
        ProfileKeys::SetAutoAcceleration(on);
        StartRacing();
        Seconds(3);
        if (on) {
            EXPECT_GT(rickshaw().speed, 15);
        } else {
            EXPECT_LT(rickshaw().speed, 2);
        }
        input.feed().KeyDown(KeyCode::DownArrow);
        Seconds(0.2);
        EXPECT_EQ(rickshaw().accelFwd, 0) << "the brake pedal still takes the throttle away";
        // Without the release the next round would start with the brake held.
        input.feed().KeyUp(KeyCode::DownArrow);
        Frame();
    }
}

}  // namespace
