#include "menus/Korvani_MenuManager.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/TimeTrialConfig.h"
#include "tests/scenes/PlaythroughFixture.h"

// A new player reaches the race types the careers do not offer through the garage's quick-race
// page, by pointer presses only: a drift race, left through the pause page and its results page
// back to the quick page, then a time trial.
class QuickRacePlaythrough : public PlaythroughFixture {
protected:
    using State = Korvani_MenuManager::State;
    using RaceType = Korvani_RaceManager::RaceType;

    QuickRacePlaythrough() { RaceHandOver::LvlNo = 0; }  // no career level raced since launch

    Korvani_MenuManager& menu() { return *Korvani_MenuManager::Instance; }
    bool Shown(const std::string& name) {
        const Object* o = scene().Find(name);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        const Object* o = scene().Find(name);
        const Text* text = o ? o->GetComponent<Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    void TapTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) Tap(name);
    }
    // From the title page to the garage's quick-race page.
    void TitleToQuickPage() {
        Seconds(1.5);
        Tap("StartBtn");
        WaitForScene("CarMenu");
        Seconds(1.5);
        ASSERT_EQ(menu().state, State::GameMode);
        Tap("QuickRaceButton");
        Seconds(1.5);  // the page has slid in
        ASSERT_EQ(menu().state, State::QuickRace);
    }
    // The pages before the start, passed through their buttons as they come.
    void PassPreRacePages() {
        for (int i = 0; i < 300 && !Korvani_RaceManager::instance; ++i) Frame();
        ASSERT_TRUE(Korvani_RaceManager::instance);
        Seconds(1);
        if (Shown("WatchButton")) Tap("WatchButton");
        Seconds(0.5);
        if (Shown("ContinueButton")) Tap("ContinueButton");
    }
};

TEST_F(QuickRacePlaythrough, ADriftRaceAndATimeTrialFromTheQuickRacePage) {
    ASSERT_NO_FATAL_FAILURE(FirstLaunchToTitle());
    ASSERT_NO_FATAL_FAILURE(TitleToQuickPage());

    // The first track, open on a fresh profile, as its career level sets it up.
    const Korvani_MenuManager::MenuTrack career = menu().menuTracks[0];
    EXPECT_EQ(TextOf("QuickTrackName"), career.name);
    EXPECT_TRUE(Shown("QuickStartButton"));
    EXPECT_FALSE(Shown("QuickLocked"));
    // The second is locked and offered for sale.
    Tap("QuickNextTrack");
    EXPECT_TRUE(Shown("QuickLocked"));
    EXPECT_TRUE(Shown("QuickBuyButton"));
    EXPECT_FALSE(Shown("QuickStartButton"));
    EXPECT_EQ(TextOf("ItemPrice"), "2,000");
    Tap("QuickPrevTrack");

    TapTimes("RaceTypePlus", 6);  // Circuit → … → Drift
    EXPECT_EQ(TextOf("RaceTypeValue"), "Drift");
    TapTimes("RaceTypePlus", 1);  // the last one stays
    EXPECT_EQ(TextOf("RaceTypeValue"), "Drift");
    Tap("LapsPlus");
    Tap("OpponentsMinus");
    EXPECT_EQ(TextOf("LapsValue"), std::to_string(career.laps + 1));
    EXPECT_EQ(TextOf("OpponentsValue"), std::to_string(career.aiCount - 1));
    // The career's level keeps its own set-up.
    EXPECT_EQ(menu().menuTracks[0].laps, career.laps);
    EXPECT_EQ(menu().menuTracks[0].aiCount, career.aiCount);
    EXPECT_EQ(menu().menuTracks[0].raceType, RaceType::Circuit);

    Tap("QuickStartButton");
    EXPECT_EQ(menu().state, State::Loading);
    EXPECT_EQ(Prefs::GetString(ProfileKeys::RaceType), "Drift");
    WaitForScene("Track01");
    PassPreRacePages();
    for (int i = 0; i < 1000 && !manager().raceStarted; ++i) Frame();
    ASSERT_TRUE(manager().raceStarted);
    EXPECT_EQ(manager()._raceType, RaceType::Drift);
    EXPECT_EQ(manager().totalLaps, career.laps + 1);
    EXPECT_EQ(RaceHandOver::LvlNo, 0) << "a quick race is no career level";

    // Leaving the race ends on a results page, whose way home is the quick page again.
    for (int i = 0; i < 1000 && manager()._raceState != RaceState::Racing; ++i) Frame();
    ASSERT_EQ(manager()._raceState, RaceState::Racing);
    Seconds(5);  // past the countdown: the race screen's controls are live
    Tap("PauseButton");
    ASSERT_EQ(manager()._raceState, RaceState::Paused);
    Tap("LeaveButton");
    for (int i = 0; i < 500 && !Shown("HomeButton"); ++i) Frame();
    Seconds(1);  // the page has landed
    Tap("HomeButton");
    ASSERT_NO_FATAL_FAILURE(WaitForScene("CarMenu"));
    Seconds(1.5);
    ASSERT_EQ(menu().state, State::QuickRace);
    EXPECT_EQ(TextOf("RaceTypeValue"), "Drift") << "the set-up of the last quick race";
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LevelsUnlcoked_Circuit, 1), 1) << "a quick race opens no level";

    TapTimes("RaceTypeMinus", 4);  // Drift → Elimination → Checkpoints → SpeedTrap → TimeTrial
    EXPECT_EQ(TextOf("RaceTypeValue"), "TimeTrial");
    Tap("QuickStartButton");
    WaitForScene("Track01");
    PassPreRacePages();
    EXPECT_EQ(manager()._raceType, RaceType::TimeTrial);
    Object* player = scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<TimeTrialConfig>(), nullptr) << "the time trial's start is set up";
}
