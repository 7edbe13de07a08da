/*
 * Holds every track to the same rules, in two parameterized suites that run once per track number.
 * The layout suite works on the track data and its centre line alone, without a scene. The scene
 * suite loads the race scene through the game's own registration, inspects its contents, and
 * finally runs a whole race frame by frame until the field is home or time runs out. One plain
 * test compares the tracks with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/SceneNames.h"
#include "content/TrackData.h"
#include "platform/core/Layers.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/MeshFilter.h"
#include "profile/ProfileKeys.h"
#include "race/Checkpoint.h"
#include "race/Korvani_RaceManager.h"
#include "race/Statistics.h"
#include "race_ui/MinimapFollowTarget.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Brakezone.h"
#include "vehicles/DirectionArrowPanelAnimation.h"
#include "vehicles/LevelHandler.h"
#include "vehicles/NitroItemController.h"
#include "vehicles/TrackManager.h"
#include "vehicles/WayPointGenerator.h"
#include "vehicles/WaypointArrow.h"
#include "vehicles/VehicleCamera.h"

namespace {
std::string TrackName(const ::testing::TestParamInfo<int>& info) { return SceneNames::Track(info.param); }

// From the centre line to the outer face of the barriers, metres.
float BarrierReach(const TrackLayout& track) {
    // Half the road, the shoulder, the gap to the barrier and a last half metre. With a 12 m road,
    // a 2 m shoulder and a 1 m gap this would be 9.5 m.
    return track.roadWidth * 0.5f + TrackBuilder::kShoulder + TrackBuilder::kBarrierGap + 0.5f;
}
}  // namespace

class TrackLayoutTest : public ::testing::TestWithParam<int> {
protected:
    TrackLayout track = TrackData::Track(GetParam());
    TrackCentreLine line{track.centreLine};
};

TEST_P(TrackLayoutTest, IsAClosedLapOfOneAndAHalfToThreeKilometres) {
    EXPECT_EQ(track.name, SceneNames::Track(GetParam()));
    ASSERT_GT(track.centreLine.size(), 100u);
    for (size_t k = 0; k < track.centreLine.size(); ++k)
        ASSERT_LT(Vector3::Distance(track.centreLine[k], track.centreLine[(k + 1) % track.centreLine.size()]), 4.5f)
            << "a seam after point " << k;
    EXPECT_GE(line.length(), 1500);
    EXPECT_LE(line.length(), 3000);
    EXPECT_GT(track.roadWidth, 8);
}

TEST_P(TrackLayoutTest, HasASunASceneryAndALandmarkFootprint) {
    EXPECT_GT(track.sunPitch, 5);
    EXPECT_LT(track.sunPitch, 90);
    EXPECT_GT(track.houses, 0);
    EXPECT_GT(track.trees, 0);
    EXPECT_GT(track.landmarkRadius, 0);
    for (float channel : {track.timeOfDayTint.r, track.timeOfDayTint.g, track.timeOfDayTint.b}) {
        EXPECT_GT(channel, 0.5f);
        EXPECT_LT(channel, 1.5f);
    }
}

TEST_P(TrackLayoutTest, NeverCrossesOrRunsAlongsideItself) {
    // Any two parts of the lap more than 150 m apart along it stay far enough apart that their
    // roads, barriers and verges never meet.
    const auto& samples = line.samples();
    // Each of the two parts needs its own reach, and 10 m must remain between them: a reach of 9.5
    // m asks for more than 29 m between centre lines.
    const float clear = 2 * BarrierReach(track) + 10;
    // Taking every other sample on both sides leaves about a quarter of the pairs to compare.
    for (size_t i = 0; i < samples.size(); i += 2)
        for (size_t j = i + 1; j < samples.size(); j += 2) {
            // The shorter way round the lap counts. On a 2000 m lap, samples at 100 and 1990 are
            // 1890 m apart one way but only 110 m the other, so they are neighbours across the
            // start line and are skipped below.
            const float along = std::min(samples[j].distance - samples[i].distance,
                                          line.length() - (samples[j].distance - samples[i].distance));
            if (along < 150) continue;
            const Vector3 d = samples[i].position - samples[j].position;
            // Height is left out, so a part that passed over another on a bridge would fail as
            // well.
            ASSERT_GT(std::hypot(d.x, d.z), clear) << "at " << samples[i].distance << " m and " << samples[j].distance << " m";
        }
}

TEST_P(TrackLayoutTest, BendsOfSeveralRadiiNoneTighterThanTheFirstTracksHairpin) {
    // The limit is measured on track 1 itself, so changing that track's hairpin moves it for all
    // the others.
    const TrackCentreLine first(TrackData::Track(1).centreLine);
    float hairpin = 1e9f;
    for (const auto& bend : first.Bends(200, 0)) hairpin = std::min(hairpin, bend.minRadius);

    std::vector<float> radii;
    for (const auto& bend : line.Bends(300, 20)) radii.push_back(bend.minRadius);
    ASSERT_GE(radii.size(), 5u);
    // The 2 percent allowance matters for track 1 too, which is compared with itself here but with
    // other arguments to Bends. A 25 m hairpin allows radii down to 24.5 m.
    EXPECT_GE(*std::min_element(radii.begin(), radii.end()), hairpin * 0.98f);
    EXPECT_LT(*std::min_element(radii.begin(), radii.end()), 70) << "a bend to brake for";
    // The widest bend found must have more than one and a half times the radius of the tightest,
    // for instance over 37.5 m against 25 m, so a lap of equal bends fails.
    EXPECT_GT(*std::max_element(radii.begin(), radii.end()), 1.5f * *std::min_element(radii.begin(), radii.end()));
    // And a straight long enough for the nitro.
    EXPECT_FALSE(line.Straights(500, 150).empty());
}

TEST_P(TrackLayoutTest, LiesInsideTheMinimapViewOfItsLevels) {
    const float reach = BarrierReach(track);
    // Tracks are reused by later levels: track n is checked for level n, then n + kTrackCount and
    // so on up to 30, as each level may place its view differently.
    for (int level = GetParam(); level <= 30; level += TrackData::kTrackCount) {
        // The view looks straight down and is square: its size is half its height and width.
        const MinimapFollowTarget::Placement view = MinimapFollowTarget::ForLevel(level);
        for (const auto& s : line.samples()) {
            // The offset from the view's centre plus the reach to the barrier must stay within
            // half the view. A point 200 m off centre with a reach of 9.5 m needs a size above
            // 209.5. World z is checked the same way for the other side of the square.
            ASSERT_LT(std::fabs(s.position.x - view.localPosition.x) + reach, view.orthographicSize) << "level " << level;
            ASSERT_LT(std::fabs(s.position.z - view.localPosition.z) + reach, view.orthographicSize) << "level " << level;
        }
    }
}

// Range leaves out its upper end, hence the + 1 to include the last track.
INSTANTIATE_TEST_SUITE_P(AllTracks, TrackLayoutTest, ::testing::Range(1, TrackData::kTrackCount + 1), TrackName);

TEST(Tracks, EachHasItsOwnLandmarkTimeOfDayAndScenery) {
    std::set<LandmarkKind> landmarks;
    std::set<std::uint64_t> seeds;
    for (int n = 1; n <= TrackData::kTrackCount; ++n) {
        const TrackLayout track = TrackData::Track(n);
        landmarks.insert(track.landmark);
        seeds.insert(track.scenerySeed);
        // Starting m at 1 and stopping below n compares each pair of tracks once. The landmarks
        // and seeds are compared through set sizes instead: a duplicate is not inserted, so the
        // size falls short of the track count.
        for (int m = 1; m < n; ++m) EXPECT_NE(TrackData::Track(m).timeOfDayTint, track.timeOfDayTint) << n << " and " << m;
    }
    EXPECT_EQ(landmarks.size(), static_cast<size_t>(TrackData::kTrackCount));
    EXPECT_EQ(seeds.size(), static_cast<size_t>(TrackData::kTrackCount));
    EXPECT_EQ(TrackData::Track(0).name, "Track01");
    EXPECT_EQ(TrackData::Track(11).name, "Track01");
}

// Each track's race scene as the game registers it.
class TrackSceneTest : public TrackFixture, public ::testing::WithParamInterface<int> {
protected:
    static constexpr std::uint32_t kRoadMask = 1u << Layers::Road;

    // The fixture's constructor has already run, so the preferences store and the racer resources
    // are in place when the game's scenes are registered.
    TrackSceneTest() { GameScenes::Register(runtime.scenes(), runtime.resources()); }
    void LoadTrack() {
        // Replaces the fixture's default layout so that tests read the data of the scene they
        // loaded. The inherited line still describes track 1, which is why the tests below build a
        // centre line of their own.
        track = TrackData::Track(GetParam());
        ASSERT_TRUE(runtime.scenes().LoadSceneNow(SceneNames::Track(GetParam())));
        Step();
    }
    // A frame as the game runs it, with the input layer the autopilot's controls go through.
    void Frame() {
        // Input is advanced before the tick, so the scene's update sees the controls of the
        // current frame.
        input.BeginFrame(kStep);
        Step();
    }
    bool OverTheRoad(const Object& o) {
        RaycastHit hit;
        // The ray starts 1 m above the object, so one lying exactly on the surface still hits, and
        // it ends 5 m below.
        return Physics::Raycast(o.transform().position() + Vector3{0, 1, 0}, Vector3::down(), 6, kRoadMask, hit);
    }

    InputSystem input;
};

TEST_P(TrackSceneTest, IsAsCompleteAsTheFirstTrack) {
    LoadTrack();
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->loadRacePreferences);
    EXPECT_EQ(manager->_raceState, Korvani_RaceManager::RaceState::StartNitro);
    EXPECT_EQ(manager->raceRewards.size(), 3u);
    EXPECT_GE(circuit().distances.back(), 1500);
    EXPECT_LE(circuit().distances.back(), 3000);

    const std::vector<Transform*> slots = Named("SpawnPoints").transform().children();
    ASSERT_GE(slots.size(), 6u);
    for (Transform* slot : slots) EXPECT_TRUE(OverTheRoad(slot->gameObject())) << slot->gameObject().name();

    for (const char* tag : {"FinishLine", "FinishPoint"}) {
        Object* gate = scene().FindWithTag(tag);
        ASSERT_NE(gate, nullptr) << tag;
        EXPECT_TRUE(OverTheRoad(*gate)) << tag;
    }
    int timeCheckpoints = 0, speedTraps = 0;
    for (Checkpoint* c : Named("Checkpoints").GetComponentsInChildren<Checkpoint>()) {
        EXPECT_TRUE(OverTheRoad(c->gameObject())) << c->gameObject().name();
        (c->checkpointType == Checkpoint::CheckpointType::TimeCheckpoint ? timeCheckpoints : speedTraps)++;
    }
    EXPECT_EQ(timeCheckpoints, 4);
    EXPECT_GE(speedTraps, 1);

    const std::vector<Brakezone*> brakeZones = scene().FindObjectsOfType<Brakezone>();
    EXPECT_GE(brakeZones.size(), 1u);
    for (Brakezone* zone : brakeZones) EXPECT_TRUE(OverTheRoad(zone->gameObject())) << zone->gameObject().name();
    const std::vector<Object*> nitro = scene().FindGameObjectsWithTag("NitroTrigger");
    EXPECT_GE(nitro.size(), 1u);
    for (Object* zone : nitro) EXPECT_TRUE(OverTheRoad(*zone)) << zone->name();
}

TEST_P(TrackSceneTest, HoldsNitroPickupsOnTheRacingLineAndItsGuides) {
    LoadTrack();
    const std::vector<NitroItemController*> pickups = scene().FindObjectsOfType<NitroItemController>();
    EXPECT_GE(pickups.size(), 4u);
    // Together with the minimum above, this ties the scene to the data: one pickup for each spot
    // in the layout, none dropped or doubled.
    EXPECT_EQ(pickups.size(), track.nitroPickups.size());
    const TrackCentreLine centre(track.centreLine);
    std::vector<float> distances;
    for (NitroItemController* pickup : pickups) {
        const Object& o = pickup->gameObject();
        EXPECT_TRUE(OverTheRoad(o)) << o.name();
        // Within a lane of the centre line the route follows, inside the edge lines.
        EXPECT_LE(centre.DistanceTo(o.transform().position(), 10), std::min(3.0f, track.roadWidth * 0.5f - 1)) << o.name();
        // The three references are asserted first because the next lines follow two of them.
        ASSERT_TRUE(pickup->NitroItem && pickup->NitroCollider && pickup->CollectedEffect) << o.name();
        EXPECT_TRUE(pickup->NitroCollider->isTrigger());
        EXPECT_TRUE(pickup->NitroItem->activeSelf());
    }
    // Spread round the lap, clear of the grid behind the start line.
    for (const NitroPickupSpot& spot : track.nitroPickups) {
        // These are shares of the lap: on a 2000 m track the pickups must lie between 100 m and
        // 1900 m.
        EXPECT_GT(spot.lap, 0.05f);
        EXPECT_LT(spot.lap, 0.95f);
    }
    EXPECT_NE(LevelHandler::Instance, nullptr);
    EXPECT_NE(WayPointGenerator::Instance, nullptr);
    EXPECT_EQ(scene().FindObjectsOfType<TrackManager>().size(), 1u);
    EXPECT_FALSE(scene().FindObjectsOfType<DirectionArrowPanelAnimation>().empty());
    const std::vector<Object*> all = scene().AllObjects();
    // Exactly one object may bear this name; a second arrow fails the test just as a missing one
    // does.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const Object* o) { return o->name() == "WaypointArrow"; }), 1);
    Object* player = scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<WaypointArrow>(), nullptr);
}

TEST_P(TrackSceneTest, SceneryAndTheLandmarkStandClearOfTheRoad) {
    LoadTrack();
    const TrackCentreLine centre(track.centreLine);
    const auto scenery = Named("Scenery").GetComponent<MeshFilter>()->mesh;
    ASSERT_NE(scenery, nullptr);
    EXPECT_GT(scenery->vertices().size(), 1000u);
    const float clear = BarrierReach(track) + 1;
    // Distances are capped at the range, so it has to be larger than the limit or distant vertices
    // would fail.
    for (const Vector3& v : scenery->vertices()) ASSERT_GE(centre.DistanceTo(v, clear + 1), clear) << v.x << ", " << v.z;
}

TEST_P(TrackSceneTest, TheAutopilotAndFiveComputerRacersAllFinishTwoLaps) {
    // Both preferences are written before LoadTrack, because the race manager takes its settings
    // from them when the scene comes up.
    Prefs::SetInt(ProfileKeys::Opponents, 5);
    Prefs::SetInt(ProfileKeys::Laps, 2);
    LoadTrack();
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    ASSERT_NE(manager, nullptr);
    Object* player = scene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The player has no driver of its own in a test, so the autopilot is added before the
    // countdown is started.
    player->AddComponent<Autopilot>();
    manager->Countdown(0);

    // Five opponents and the player make six. The pointers are collected once and stay usable
    // because the scene is not loaded again during the race.
    const std::vector<Statistics*> racers = scene().FindObjectsOfType<Statistics>();
    ASSERT_EQ(racers.size(), 6u);
    auto allHome = [&] {
        return std::all_of(racers.begin(), racers.end(), [](const Statistics* r) { return r->finishedRace; });
    };
    // Two laps at a crawl of 10 m/s, and the start. The player's finish stops the field where it
    // is; here it drives on to the line.
    const double limit = 2 * circuit().distances.back() / 10 + 20;
    // Counts simulated seconds, not real ones. A 2000 m lap gives a limit of 2 * 2000 / 10 + 20 =
    // 420 s, or about 21000 frames of 0.02 s, and the loop ends early once everyone has finished.
    for (double t = 0; t < limit && !allHome(); t += kStep) {
        // Cleared again before each further frame after the player's finish, so that the remaining
        // racers go on driving even if the flag is set anew.
        if (manager->raceCompleted) VehicleCamera::raceCompleted = false;
        Frame();
    }
    // Checked racer by racer after the loop, so a timeout names those still on the road and the
    // lap they reached. Up to two respawns are accepted for each.
    for (const Statistics* racer : racers) {
        EXPECT_TRUE(racer->finishedRace) << racer->racerDetails.racerName << " on lap " << racer->lap;
        EXPECT_LE(racer->respawns, 2) << racer->racerDetails.racerName;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTracks, TrackSceneTest, ::testing::Range(1, TrackData::kTrackCount + 1), TrackName);
