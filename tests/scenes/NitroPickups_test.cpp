/*
 * Drives real vehicles over the nitro pickups of a loaded track and checks what follows: the
 * player's tank, the racers' statistics, the sounds, the log and the pickup's return. Further
 * tests cover the marker trail, the arrow boards and the guide arrow on the same track. SetUp
 * gathers the pickups, both vehicles and the player's VehicleControl, and the tests then advance
 * the game themselves through Step or Seconds. A placement takes effect as steps run, so the tests
 * step before they read its result.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "tests/scenes/TrackFixture.h"
#include "tests/support/LogCapture.h"
#include "vehicles/DirectionArrowPanelAnimation.h"
#include "vehicles/NitroItemController.h"
#include "tests/support/RaceHookSpy.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/WayPointGenerator.h"
#include "vehicles/WaypointArrow.h"

// The first track's nitro pickups, collected by driving the racers' real vehicles into them.
class NitroPickupsTest : public TrackFixture {
protected:
    void SetUp() override {
        Prefs::SetInt(ProfileKeys::Opponents, 1);
        Load(track);
        sounds = scene().CreateObject("Spy")->AddComponent<RaceHookSpy>();
        pickups = scene().FindObjectsOfType<NitroItemController>();
        ASSERT_GE(pickups.size(), 3u);
        player = scene().FindWithTag("Player");
        opponent = scene().FindWithTag("Opponent");
        ASSERT_NE(player, nullptr);
        ASSERT_NE(opponent, nullptr);
        Seconds(0.1);
        ASSERT_TRUE(VehicleCamera::instance && VehicleCamera::instance->carScript);
        car = VehicleCamera::instance->carScript.get();
    }
    void Seconds(double s) {
        // This counts steps, not game time, so it ends even while the time scale is 0.
        for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) Step();
    }
    // Puts a vehicle at rest over a pickup, and a few steps later takes it away again.
    void DriveThrough(Object& vehicle, const NitroItemController& pickup) {
        // The vehicle stays over the pickup for 0.1 s so that the physics steps can report the
        // overlap; the last 0.04 s lets the move away take hold before the caller reads a result.
        const Vector3 back = vehicle.transform().position();
        Place(vehicle, pickup.transform().position() + Vector3{0, 0.6f, 0});
        Seconds(0.1);
        Place(vehicle, back);
        Seconds(0.04);
    }
    static void Place(Object& vehicle, const Vector3& at) {
        // The velocity is cleared because a moving body would carry its old speed on from the new
        // place.
        if (auto* body = vehicle.GetComponent<Rigidbody>()) body->SetVelocity(Vector3::zero());
        vehicle.transform().SetPosition(at);
    }
    static bool Available(const NitroItemController& pickup) {
        return pickup.NitroItem->activeSelf() && pickup.NitroCollider->enabled();
    }

    std::vector<NitroItemController*> pickups;
    Object* player = nullptr;
    Object* opponent = nullptr;
    VehicleControl* car = nullptr;
    RaceHookSpy* sounds = nullptr;  // the race's named sound effects
};

TEST_F(NitroPickupsTest, EachPickupAddsFortyToThePlayersTankWhichHoldsAHundred) {
    ASSERT_FLOAT_EQ(car->PowerShiftValue, 0);
    // The third pickup would make 120, but the tank stops at 100. That pickup is still used up and
    // counted, though it adds only 20. Each turn takes a different one, since a collected pickup
    // is switched off.
    const float expected[] = {40, 80, 100};
    for (int k = 0; k < 3; ++k) {
        DriveThrough(*player, *pickups[static_cast<size_t>(k)]);
        EXPECT_FLOAT_EQ(car->PowerShiftValue, expected[k]) << "after pickup " << k + 1;
        EXPECT_FALSE(Available(*pickups[static_cast<size_t>(k)]));
    }
    EXPECT_EQ(player->GetComponent<Statistics>()->pickups, 3);
    EXPECT_TRUE(car->BoosterCollectEffect && car->BoosterCollectEffect->isAlive());
    EXPECT_TRUE(pickups[0]->CollectedEffect->isAlive());
    EXPECT_EQ(std::count(sounds->soundEffects.begin(), sounds->soundEffects.end(), "BoosterCollect"), 3);
}

TEST_F(NitroPickupsTest, AComputerRacersPickupIsGoneForThreeSecondsAndGivesThePlayerNothing) {
    LogCapture log;
    NitroItemController& pickup = *pickups[0];
    Place(*opponent, pickup.transform().position() + Vector3{0, 0.6f, 0});
    while (Available(pickup) && Time::time() < 5) Step();
    // This is the clock after the step that took the pickup, so a respawn time measured from it
    // can be off by about a step, which the 0.03 s tolerance below allows for.
    const float takenAt = Time::time();
    Seconds(0.1);
    // The opponent is moved away so that it does not take the pickup again when it comes back.
    Place(*opponent, player->transform().position() + Vector3{6, 0, 0});
    EXPECT_TRUE(log.Mentions(LogLevel::Info, "---------- Nitro Triggered tag=Opponent"));
    EXPECT_TRUE(log.Mentions(LogLevel::Info, "Nitro triggered with Opponent"));
    EXPECT_FALSE(log.Mentions(LogLevel::Info, "Nitro triggered with Player"));
    EXPECT_FLOAT_EQ(car->PowerShiftValue, 0);
    EXPECT_EQ(opponent->GetComponent<Statistics>()->pickups, 1);
    EXPECT_TRUE(sounds->soundEffects.empty());

    Seconds(1);
    DriveThrough(*player, pickup);  // its trigger is off: the player drives through nothing
    EXPECT_FLOAT_EQ(car->PowerShiftValue, 0);
    while (!Available(pickup) && Time::time() < takenAt + 5) Step();
    EXPECT_NEAR(Time::time() - takenAt, NitroItemController::kRespawnSeconds, 0.03f);
    EXPECT_EQ(pickup.CollectedEffect->particleCount(), 0);
    DriveThrough(*player, pickup);
    EXPECT_FLOAT_EQ(car->PowerShiftValue, 40);
}

TEST_F(NitroPickupsTest, AnythingElseLeavesThePickupWhereItIs) {
    LogCapture log;
    Object* crate = scene().CreateObject("Crate");
    crate->AddComponent<Rigidbody>()->SetIsKinematic(true);
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    DriveThrough(*crate, *pickups[0]);
    // The log line shows that the trigger did fire for the crate, so a pickup that is still there
    // was left alone, not missed.
    EXPECT_TRUE(log.Mentions(LogLevel::Info, "---------- Nitro Triggered tag=Untagged"));
    EXPECT_TRUE(Available(*pickups[0]));
}

// The marker trail and the arrow boards run on game time.
TEST_F(NitroPickupsTest, TheMarkerTrailStartsHalfAnIntervalAfterTheCountdownAndKeepsItsBeat) {
    WayPointGenerator* generator = WayPointGenerator::Instance.get();
    ASSERT_NE(generator, nullptr);
    ASSERT_FLOAT_EQ(generator->delayTime, 2);
    auto markers = [&] {
        int n = 0;
        for (Object* o : scene().roots()) n += o->name() == "WayPoint(Clone)";
        return n;
    };
    float endedAt = -1;
    // Connected before the countdown starts so that its end is not missed; the marker times below
    // count from that moment.
    Korvani_RaceManager::hooks.countdownEnded.Connect(*generator, [&] { endedAt = Time::time(); });
    Korvani_RaceManager::instance->Countdown(0);
    while (endedAt < 0 && Time::time() < 30) Step();
    ASSERT_GE(endedAt, 0);
    const float from = endedAt;
    auto until = [&](float t) {
        while (Time::time() < from + t - 1e-4f) Step();
    };
    // With a delayTime of 2 the first marker is due at 1 s and the next at 3, 5 and 7 s, which
    // makes four by 7.04 s. The first two are checked 0.04 s before and after they are due.
    until(0.96f);
    EXPECT_EQ(markers(), 0);
    until(1.04f);
    EXPECT_EQ(markers(), 1);
    until(2.96f);
    EXPECT_EQ(markers(), 1);
    until(3.04f);
    EXPECT_EQ(markers(), 2);
    until(7.04f);
    EXPECT_EQ(markers(), 4);
    Object* last = nullptr;
    for (Object* o : scene().roots())
        if (o->name() == "WayPoint(Clone)") last = o;
    EXPECT_NEAR(last->transform().position().y, player->transform().position().y + 0.3f, 0.5f);
}

TEST_F(NitroPickupsTest, ArrowBoardsScrollWithTheGameClockAndStandStillInAPause) {
    std::vector<DirectionArrowPanelAnimation*> boards = scene().FindObjectsOfType<DirectionArrowPanelAnimation>();
    ASSERT_FALSE(boards.empty());
    while (Time::time() < 12.5f - 1e-4f) Step();
    for (DirectionArrowPanelAnimation* board : boards) {
        // At speed 1 the offset equals the clock: at 12.52 s the first board, which scrolls left,
        // stands at -12.52 and the others at 12.52.
        board->AnimationSpeed = 1;
        board->ToLeft = board == boards.front();
    }
    Step();  // the offset is taken from the step's clock
    const float now = Time::time();
    for (DirectionArrowPanelAnimation* board : boards) {
        const float sign = board->ToLeft ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(board->offset, sign * now);
        EXPECT_FLOAT_EQ(board->GetComponent<Renderer>()->material()->mainTextureOffset.x, sign * now);
        EXPECT_FLOAT_EQ(board->GetComponent<Renderer>()->material()->mainTextureOffset.y, 0);
    }
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(boards.back()->offset, now);
    // The time scale belongs to Time, not to this scene, so it is put back for tests that run
    // later in the same process.
    Time::SetTimeScale(1);
}

TEST_F(NitroPickupsTest, TheGuideArrowShowsOnlyDuringTheRaceAndTurnsAFewPercentAFrame) {
    Object* arrow = nullptr;  // hidden until the race starts, where Find does not look
    for (Object* o : scene().AllObjects())
        if (o->name() == "WaypointArrow") arrow = o;
    ASSERT_NE(arrow, nullptr);
    WaypointArrow* guide = player->GetComponent<WaypointArrow>();
    ASSERT_NE(guide, nullptr);
    Step();
    EXPECT_FALSE(arrow->activeSelf()) << "before the countdown";
    Korvani_RaceManager& manager = *Korvani_RaceManager::instance;
    manager.Countdown(0);
    while (!manager.raceStarted && Time::time() < 30) {
        Step();
        // The arrow may already show after the step that starts the race, so it has to be hidden
        // only while raceStarted is still false.
        ASSERT_TRUE(manager.raceStarted || !arrow->activeSelf()) << "during the countdown";
    }
    Step();
    ASSERT_TRUE(arrow->activeSelf());

    // Turned away from the next node by 90 degrees, one 50 Hz frame turns it about 4 % of the way.
    Statistics& stats = *player->GetComponent<Statistics>();
    const Vector3 toNode = stats.path[static_cast<size_t>(stats.currentNodeNumber)]->transform().position() -
                           arrow->transform().position();
    const float heading = Quaternion::LookRotation({toNode.x, 0, toNode.z}).eulerAngles().y;
    arrow->transform().SetRotation(Quaternion::Euler(0, heading + 90, 0));
    Step();
    const float left = Quaternion::Angle(arrow->transform().rotation(), Quaternion::Euler(0, heading, 0));
    // A turn of 4 % leaves 86.4 of the 90 degrees. The bounds, 87.3 and 86.31, accept a turn
    // between 3 % and 4.1 %.
    EXPECT_LT(left, 90 * 0.97f);
    EXPECT_GT(left, 90 * 0.959f);
    const Vector3 euler = arrow->transform().rotation().eulerAngles();
    // A tilt just below zero can read as 359.995; adding 180, taking the remainder by 360 and
    // subtracting 180 turns it into -0.005, which can be compared with 0.
    EXPECT_NEAR(std::fmod(euler.x + 180, 360) - 180, 0, 0.01f);
    EXPECT_NEAR(std::fmod(euler.z + 180, 360) - 180, 0, 0.01f);

    manager.raceCompleted = true;
    Step();
    EXPECT_FALSE(arrow->activeSelf()) << "after the race";
}
