/*
 * Drives one lap of every track with simulated key presses and checks that the vehicle stays on
 * the road. In each pass the driver writes its keys to the input feed, BeginFrame takes them in,
 * and Step moves the race on; in another order the race would act on old keys. The loop ends at
 * the finish or at a time limit drawn from the track's length.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/SceneNames.h"
#include "content/TrackData.h"
#include "platform/core/Layers.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"
#include "tests/support/KeyboardDriver.h"

namespace {
// Each track's race scene as the game runs it on a desktop, alone on the road for one lap.
class KeyboardLap : public TrackFixture, public ::testing::WithParamInterface<int> {
protected:
    KeyboardLap() {
        GameScenes::Register(runtime.scenes(), runtime.resources());
        input.SetTiltEmulation(true);
    }
    static bool OverTheRoad(const Vector3& p) {
        RaycastHit hit;
        // The ray starts 1 m above the point and reaches 3 m below it, so a position slightly
        // under the surface still finds the road. The mask leaves out all other layers, so ground
        // beside the road does not count.
        return Physics::Raycast(p + Vector3{0, 1, 0}, Vector3::down(), 4, 1u << Layers::Road, hit);
    }

    InputSystem input;
};

std::string TrackName(const ::testing::TestParamInfo<int>& info) { return SceneNames::Track(info.param); }
}  // namespace

// A new player drives a clean lap by keyboard: every frame over the road, no respawn.
TEST_P(KeyboardLap, ANewPlayerDrivesACleanLapByKeyboard) {
    // Stored before the scene loads, for the race to pick up as it starts.
    Prefs::SetInt(ProfileKeys::Opponents, 0);
    Prefs::SetInt(ProfileKeys::Laps, 1);
    ASSERT_TRUE(runtime.scenes().LoadSceneNow(SceneNames::Track(GetParam())));
    Step();
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    ASSERT_NE(manager, nullptr);
    Object* player = scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Statistics& stats = *player->GetComponent<Statistics>();
    KeyboardDriver driver(player->transform(), circuit());
    manager->Countdown(0);

    int offRoad = 0;
    double t = 0, racing = 0;
    // A lap of 1500 m gets 1500 / 6 + 20 = 270 s.
    const double limit = circuit().Length() / 6 + 20;  // an average of 6 m/s, and the start
    for (; t < limit && !stats.finishedRace; t += kStep) {
        driver.Drive(static_cast<float>(kStep), input.feed());
        input.BeginFrame(kStep);
        Step();
        // Time before the start uses up the limit but is not lap time, and the road is not checked
        // yet.
        if (!manager->raceStarted) continue;
        racing += kStep;
        // Only the first frame off the road reports its place; later ones are just counted.
        if (!OverTheRoad(player->transform().position()) && offRoad++ == 0)
            ADD_FAILURE() << "left the road " << driver.routeDistance() << " m round the lap";
    }
    std::printf("%s: lap %.1f s, %d key changes, %d frames off the road\n", SceneNames::Track(GetParam()).c_str(),
                racing, driver.keyChanges(), offRoad);
    EXPECT_TRUE(stats.finishedRace) << "after " << t << " s, " << driver.routeDistance() << " m";
    EXPECT_EQ(offRoad, 0);
    EXPECT_EQ(stats.respawns, 0);
    // About ten key changes a second at most, so 100 s allow 1001.
    EXPECT_LE(driver.keyChanges(), 10 * t + 1);
}

// Tracks are numbered from 1 and the range leaves out its end, hence the + 1.
INSTANTIATE_TEST_SUITE_P(AllTracks, KeyboardLap, ::testing::Range(1, TrackData::kTrackCount + 1), TrackName);
