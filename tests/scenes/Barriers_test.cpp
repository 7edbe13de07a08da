#include <gtest/gtest.h>

#include <cmath>

#include "common/SceneNames.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/TrackFixture.h"

namespace {
// The first track with the player's rickshaw alone, racing.
class BarrierTest : public TrackFixture {
protected:
    BarrierTest() { GameScenes::Register(runtime.scenes(), runtime.resources()); }
    void Frame() {
        input.BeginFrame(kStep);
        Step();
    }
    InputSystem input;
};
}  // namespace

// The rickshaw driven into the barrier on a straight at every angle from a graze to head on and
// at up to 130 km/h (a computer car's nitro speed), full throttle on: the barrier stops it on the
// road side, and it never rises to the barrier's top.
TEST_F(BarrierTest, TheBarrierStopsTheRickshawOnTheRoadSide) {
    const float wall = track.roadWidth * 0.5f + TrackBuilder::kShoulder + TrackBuilder::kBarrierGap;  // inner face
    for (float angle : {15.0f, 30.0f, 60.0f, 90.0f})
        for (float kmh : {40.0f, 70.0f, 100.0f, 130.0f}) {
            Prefs::SetInt(ProfileKeys::Opponents, 0);
            ASSERT_TRUE(runtime.scenes().LoadSceneNow(SceneNames::Track(1)));
            Step();
            Korvani_RaceManager::instance->Countdown(0);
            for (int i = 0; i < 300; ++i) Frame();
            Object& player = *scene().FindWithTag("Player");
            Rigidbody& body = *player.GetComponent<Rigidbody>();
            // On the centre line a few metres past the start, turned towards the right barrier.
            const TrackCentreLine::Sample at = line.At(20);
            const float turn = angle * MathUtil::Deg2Rad;
            const Vector3 heading = at.forward * std::cos(turn) + at.right * std::sin(turn);
            player.transform().SetPositionAndRotation(at.position + Vector3{0, 0.3f, 0},
                                                      Quaternion::LookRotation(heading));
            body.SetVelocity(heading * (kmh / 3.6f));
            body.SetAngularVelocity(Vector3::zero());
            input.feed().KeyDown(KeyCode::UpArrow);
            float farthest = 0, highest = 0;
            for (int i = 0; i < 150; ++i) {
                Frame();
                const Vector3 p = player.transform().position();
                farthest = std::max(farthest, line.DistanceTo(p, 60));
                highest = std::max(highest, p.y - at.position.y);
            }
            input.feed().KeyUp(KeyCode::UpArrow);
            const float last = line.DistanceTo(player.transform().position(), 60);
            EXPECT_LT(farthest, wall + 0.5f) << angle << " degrees at " << kmh << " km/h";
            EXPECT_LT(last, wall) << angle << " degrees at " << kmh << " km/h";
            EXPECT_LT(highest, 1.0f) << angle << " degrees at " << kmh << " km/h";
        }
}
