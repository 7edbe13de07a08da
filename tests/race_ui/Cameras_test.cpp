/*
 * Checks the race's cameras: which one is live and where the listener sits, the follow camera with
 * its dashboard, the tour of the starting grid, the orbit and replay shots, the minimap and the
 * opponent chase camera. RaceCameras runs a whole race so that the camera manager, the countdown
 * and the rig work together. The other fixtures put a camera and plain tagged objects into a bare
 * scene and step it in frames of 1/60 s. Cameras that ease towards their goal get seconds to
 * settle before they are compared with a pose worked out from the target, while those that jump
 * are checked after a frame or at once.
 */
#include <cmath>
#include <string>
#include <vector>

#include "menus/Korvani_MenuManager.h"
#include "platform/core/Layers.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CameraBlurEffect.h"
#include "race_ui/CameraManager.h"
#include "race_ui/CinematicCamera.h"
#include "race_ui/MinimapFollowTarget.h"
#include "race_ui/OrbitAroundCamera.h"
#include "race_ui/PlayerCameraNew.h"
#include "race_ui/StartingCamera.h"
#include "tests/race_ui/CameraFixture.h"
#include "tests/race_ui/RaceHudFixture.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

namespace {
::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
    // A distance equal to the tolerance still passes. The failure text carries both vectors, which
    // a bare EXPECT_TRUE on a bool could not show.
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
}  // namespace

// ---- the race scene's cameras, as the rig builds them ----

class RaceCameras : public RaceHudFixture {
protected:
    CameraManager& cameras() { return *CameraManager::instance; }
    // Names of the listed cameras that are on.
    std::vector<std::string> Live() {
        // A destroyed camera leaves an empty reference in the list, so each entry is tested before
        // use. The minimap camera is not in this list and is checked separately.
        std::vector<std::string> on;
        for (const Ref<Camera>& c : cameras().cameraList)
            if (c && c->enabled()) on.push_back(c->gameObject().name());
        return on;
    }
    Transform* ListenerParent() { return cameras().audioListener->transform().parent(); }
    // What the race screen does when the countdown starts.
    void StartCountdownWithTour() {
        cameras().ActivateStartingGridCamera();
        StartingCamera::instance->FindCamPos();
        manager().Countdown(0);
    }
};

TEST_F(RaceCameras, OneMainCameraIsLiveAtATimeAndTheListenerRidesOnIt) {
    StartHudRace();
    ASSERT_TRUE(CameraManager::instance);
    ASSERT_EQ(cameras().cameraList.size(), 4u);  // starting grid, player, cinematic, dummy
    EXPECT_EQ(cameras().cameraList[0], cameras().startingGridCamera);
    EXPECT_EQ(cameras().cameraList[3], cameras().DummyCamera);
    EXPECT_EQ(cameras().audioListener->name(), "AudioListener");
    EXPECT_EQ(Live(), std::vector<std::string>{"DummyCamera"}) << "under the nitro offer";
    EXPECT_FALSE(cameras().minimapCamera->enabled());

    StartCountdownWithTour();
    Frame();
    EXPECT_EQ(Live(), std::vector<std::string>{"StartingGridCamera"});
    EXPECT_EQ(ListenerParent(), &cameras().startingGridCamera->transform());
    // Zero puts the listener exactly at the camera; an offset kept from its former parent would
    // show here.
    EXPECT_EQ(cameras().audioListener->transform().localPosition(), Vector3::zero());

    Seconds(8.2);  // "GO!" and one second more
    EXPECT_EQ(Live(), std::vector<std::string>{"VehicleCamera"});
    EXPECT_EQ(cameras().active, CameraManager::ActiveCamera::Player);
    EXPECT_EQ(ListenerParent(), &cameras().playerCamera->transform());
    EXPECT_EQ(Camera::main(), cameras().playerCamera.get());
    EXPECT_TRUE(cameras().minimapCamera->enabled());

    // The view passes to the dummy camera, but the listener is not moved along with it and stays
    // on the player camera, although that camera is now off.
    cameras().DeActivatePlayerCamera();  // results or knock-out
    EXPECT_EQ(Live(), std::vector<std::string>{"DummyCamera"});
    EXPECT_EQ(ListenerParent(), &cameras().playerCamera->transform()) << "the listener stays";

    cameras().ActivateCinematicCamera();  // the replay
    EXPECT_EQ(Live(), std::vector<std::string>{"CinematicCamera"});
    EXPECT_EQ(ListenerParent(), &cameras().cinematicCamera->transform());
}

TEST_F(RaceCameras, TheRigFramesTheGridTheLapAndThePlayer) {
    StartHudRace();
    Seconds(1);
    Scene& scene = *cameras().gameObject().scene();
    // The tour's viewpoints look at the grid from a few metres to a few tens of metres away.
    Vector3 middle;
    // Each position is divided by the number of racers before it is added, so the sum is the
    // centre of the grid.
    for (Statistics* r : racers()) middle += r->transform().position() / static_cast<float>(racers().size());
    for (const char* name : {"CamPos1", "CamPos2", "CamPos3"}) {
        const Object* point = scene.Find(name);
        ASSERT_NE(point, nullptr) << name;
        const Vector3 toGrid = middle - point->transform().position();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // above 0.8 means the grid lies within about 37 degrees of the view's centre.
        EXPECT_GT(Vector3::Dot(point->transform().forward(), toGrid.normalized()), 0.8f) << name;
        EXPECT_LT(toGrid.magnitude(), 40) << name;
    }
    // The cinematic points stand beside the route all round the lap.
    auto* cinematic = cameras().cinematicCamera->GetComponent<CinematicCamera>();
    EXPECT_GE(cinematic->cameraPositions.size(), 8u);
    // The dummy camera circles the player, above the cars beside it.
    const Vector3 aim = player()->transform().position();
    const Vector3 dummy = cameras().DummyCamera->transform().position();
    // The camera stands 8 away over the ground and 3 up, so the straight distance is the square
    // root of 64 + 9, about 8.54.
    EXPECT_NEAR(Vector3::Distance(dummy, aim), std::sqrt(8.0f * 8 + 3 * 3), 0.01f);
    EXPECT_NEAR(dummy.y - aim.y, 3, 0.01f);
}

TEST_F(RaceCameras, AMissingCameraMakesItsActivationChangeNothing) {
    StartHudRace();
    // No frame runs between the destruction and the activation, so the manager has to notice the
    // lost camera at once.
    Object::Destroy(&cameras().cinematicCamera->gameObject());
    cameras().ActivateCinematicCamera();
    EXPECT_EQ(Live(), std::vector<std::string>{"DummyCamera"});
    // This switch succeeds and makes the player camera live. With the dummy camera then destroyed,
    // switching the player camera off would leave no view at all.
    cameras().ActivatePlayerCamera();
    Object::Destroy(&cameras().DummyCamera->gameObject());
    cameras().DeActivatePlayerCamera();  // nothing to take over: the player's view stays
    EXPECT_EQ(Live(), std::vector<std::string>{"VehicleCamera"});
    EXPECT_EQ(cameras().active, CameraManager::ActiveCamera::Player);
}

TEST_F(RaceCameras, PausingFreezesTheFollowViewsTurnWhileItsPositionTracksThePlayer) {
    StartHudRace();
    StartCountdownWithTour();
    Seconds(9);
    VehicleCamera& follow = *VehicleCamera::instance;
    ASSERT_EQ(follow.target.get(), &player()->gameObject());
    manager()._raceState = RaceState::Paused;
    const Quaternion held = follow.transform().rotation();
    Transform& car = player()->transform();
    // The car is moved and turned in one step, so that a camera which follows only the position
    // can be told from one which also follows the heading.
    car.SetPositionAndRotation(car.position() + Vector3{3, 0, 3}, car.rotation() * Quaternion::Euler(0, 90, 0));
    Seconds(1);
    EXPECT_LT(Quaternion::Angle(follow.transform().rotation(), held), 0.01f);
    const Vector3 look = car.position() + Vector3{0, follow.height, 0};
    // The look point is height above the car's new place. The camera stands distance behind it
    // along the held rotation, not along the car's new heading.
    EXPECT_TRUE(Near(follow.transform().position(), look + held * Vector3::back() * follow.distance, 0.01f));

    manager()._raceState = RaceState::Racing;
    Seconds(2);
    // DeltaAngle takes the short way round: 359.5 and 0.2 differ by 0.7, where a plain subtraction
    // would give 359.3.
    EXPECT_NEAR(MathUtil::DeltaAngle(follow.transform().eulerAngles().y, car.eulerAngles().y), 0, 1);
}

// ---- the follow camera and its views ----

class FollowCamera : public CameraFixture {
protected:
    // The player with a vehicle model that never runs, so a test sets what the gauges read.
    VehicleControl* Car(const Vector3& at = {}, const Vector3& euler = {}) {
        Object* player = Target("Player", at, euler);
        auto* car = player->AddComponent<VehicleControl>();
        car->SetEnabled(false);
        return car;
    }
    VehicleCamera* Follow() { return CameraWith<VehicleCamera>("PlayerCamera"); }
};

TEST_F(FollowCamera, SettlesBehindAndAboveTheTargetAtItsDistance) {
    Object* player = Target("Player", {10, 0, 20}, {0, 90, 0});
    VehicleCamera* camera = Follow();
    Seconds(3);
    EXPECT_EQ(camera->target.get(), player);
    const Vector3 e = camera->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20, 0.1f);
    EXPECT_NEAR(e.y, 90, 0.1f);
    // 5 back along the view from the look point 1 above the target: behind (-x) and above.
    const Vector3 expected = Vector3{10, 1, 20} + Quaternion::Euler(20, 90, 0) * Vector3::back() * 5;
    // This comes to about (5.3, 2.71, 20): 5 cos 20° = 4.7 behind the target's x of 10, and 5 sin
    // 20° = 1.71 above the look point's height of 1.
    EXPECT_TRUE(Near(camera->transform().position(), expected, 0.05f));
    EXPECT_LT(camera->transform().position().x, 10);
}

TEST_F(FollowCamera, StandsStillWithoutAPlayer) {
    VehicleCamera* camera = Follow();
    camera->transform().SetPosition({1, 2, 3});
    Seconds(1);
    EXPECT_EQ(camera->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(camera->target);
}

TEST_F(FollowCamera, AWallInTheLineOfSightPullsTheCameraInToIt) {
    Target("Player", {0, 0, 0});
    VehicleCamera* camera = Follow();
    // The mask holds one bit per layer, so only colliders on the Ground layer can block the view
    // here.
    camera->lineOfSightMask = 1u << Layers::Ground;
    Seconds(2);  // settled behind, looking north
    Object* wall = scene().CreateObject("Wall");
    wall->transform().SetPosition({0, 1, -2.5f});
    wall->SetLayer(Layers::Ground);
    wall->AddComponent<BoxCollider>()->SetSize({10, 10, 0.2f});
    Seconds(0.5);
    const Vector3 look{0, 1, 0};
    const float range = Vector3::Distance(camera->transform().position(), look);
    // The box is 0.2 thick around z = -2.5, so its near face is at -2.4. The view slopes by 20
    // degrees and meets that face 2.4 / cos 20° = 2.55 from the look point, well inside the usual
    // 5.
    const float toWall = 2.4f / std::cos(20 * MathUtil::Deg2Rad);  // the wall's face along the view
    EXPECT_NEAR(range, toWall, 0.05f);

    camera->lineOfSightMask = 1u << Layers::Road;  // a wall the view looks through
    // One frame is enough to be back at 5, so the camera must not ease its way out once the view
    // is free.
    Frame();
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), look), 5, 0.01f);
}

TEST_F(FollowCamera, TheViewButtonCyclesThroughTheVehiclesViewsAndBackToTheFollowView) {
    VehicleControl* car = Car();
    for (int i = 0; i < 3; ++i) {
        Object* view = scene().CreateObject("View" + std::to_string(i + 1), &car->transform());
        view->transform().SetLocalPosition({0, 1.5f, 0.5f * static_cast<float>(i)});
        // The mounts differ in both place and heading (0, 30 and 60 degrees), so landing on the
        // wrong one would show.
        view->transform().SetLocalRotation(Quaternion::Euler(0, 30.0f * static_cast<float>(i), 0));
        car->carSetting.cameraSwitchView.emplace_back(view);
    }
    VehicleCamera* camera = Follow();
    // The views are already on the car when this frame runs, and after it the camera has its own
    // list of three.
    Frame();
    ASSERT_EQ(camera->cameraSwitchView.size(), 3u);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        camera->CameraSwitch();
        seen.push_back(camera->Switch);
    }
    // 0 is the follow view and 1 to 3 are the mounts, so the mount for a given Switch sits at
    // index Switch - 1. The step after the last mount leads back to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));

    input.feed().KeyDown(KeyCode::C);  // the key does the same
    Frame();
    input.feed().KeyUp(KeyCode::C);
    // One press held for one frame moves on by exactly one view, from 0 to 1.
    EXPECT_EQ(camera->Switch, 1);
    camera->CameraSwitch();  // view 2: on its mount, turning towards its rotation
    Frame();
    const Transform& view2 = camera->cameraSwitchView[1]->transform();
    EXPECT_TRUE(Near(camera->transform().position(), view2.position(), 1e-4f));
    // The position is taken over at once but the rotation is eased, so the remaining angle is
    // noted here. Two seconds later it has to be smaller than this and also below 1 degree.
    const float before = Quaternion::Angle(camera->transform().rotation(), view2.rotation());
    Seconds(2);
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), view2.rotation()), std::min(before, 1.0f));
}

TEST_F(FollowCamera, WithoutViewsOnePressReturnsAtOnceToTheFollowView) {
    Car();
    VehicleCamera* camera = Follow();
    Frame();
    // With no mounts, the step from 0 to 1 is already past the end, so the same call must wrap to
    // 0 without waiting for a frame.
    camera->CameraSwitch();
    EXPECT_EQ(camera->Switch, 0);
}

TEST_F(FollowCamera, TheGearTextReadsTheGearbox) {
    VehicleControl* car = Car();
    VehicleCamera* camera = Follow();
    camera->CarUI.GearText = scene().CreateObject("Gear")->AddComponent<Text>();
    // With an automatic gearbox the speed matters: gear 1 at 0.5 still reads N, and gear 0 reads N
    // at rest but R at 5. With a manual one, gear 3 reads 3 even at speed 0, and gear 0 reads R
    // unless NeutralGear is set.
    const struct {
        bool automatic, neutral;
        int gear;
        float speed;
        const char* text;
        Color color;
    } cases[] = {
        {true, false, 0, 0, "N", Color::white()},   // standing still
        {true, false, 0, 5, "R", Color::red()},     // rolling backwards
        {true, false, 2, 40, "2", Color::green()},
        {true, false, 1, 0.5f, "N", Color::white()},
        {false, true, 0, 0, "N", Color::white()},
        {false, false, 0, 3, "R", Color::red()},
        {false, false, 3, 0, "3", Color::green()},
    };
    for (const auto& c : cases) {
        car->carSetting.automaticGear = c.automatic;
        car->NeutralGear = c.neutral;
        car->currentGear = c.gear;
        car->speed = c.speed;
        Frame();
        EXPECT_EQ(camera->CarUI.GearText->text, c.text) << "gear " << c.gear << " at " << c.speed;
        EXPECT_EQ(camera->CarUI.GearText->color, c.color) << "gear " << c.gear << " at " << c.speed;
        // gearst keeps the plain gear number even where the text shows N or R.
        EXPECT_EQ(camera->gearst, c.gear);
    }
}

TEST_F(FollowCamera, TheDashboardShowsSpeedRevsAndNitro) {
    VehicleControl* car = Car();
    VehicleCamera* camera = Follow();
    camera->CarUI.speedText = scene().CreateObject("Speed")->AddComponent<Text>();
    camera->CarUI.tachometerNeedle = scene().CreateObject("Needle")->AddComponent<Image>();
    camera->CarUI.barShiftGUI = scene().CreateObject("Bar")->AddComponent<Image>();
    // The needle rests at -175 and turns one degree for every 20 rpm: 2000 gives -175 + 100 = -75,
    // and 5300 gives exactly 90. 6000 would give 125 but is held at 90.
    const struct {
        float rpm, angle;
    } revs[] = {{0, -175}, {2000, -75}, {5300, 90}, {6000, 90}};
    for (const auto& r : revs) {
        car->motorRPM = r.rpm;
        car->speed = 99.9f;
        car->powerShift = 40;
        Frame();
        EXPECT_FLOAT_EQ(camera->thisAngle, r.angle) << r.rpm << " rpm";
        const Quaternion needle = camera->CarUI.tachometerNeedle->transform().localRotation();
        // The image turns by the negated angle about z. The rotations are compared by the angle
        // between them, because a quaternion and its negative stand for the same rotation.
        EXPECT_LT(Quaternion::Angle(needle, Quaternion::Euler(0, 0, -r.angle)), 0.01f) << r.rpm << " rpm";
    }
    // 99.9 is cut to 99, not rounded to 100. The shift bar below shows 40 out of 100 as a fill of
    // 0.4.
    EXPECT_EQ(camera->CarUI.speedText->text, "99");
    EXPECT_FLOAT_EQ(camera->CarUI.barShiftGUI->fillAmount, 0.4f);
}

TEST_F(FollowCamera, TheSpeedBlurShowsOnlyWhileTheNitroBurnsAboveSpeed100) {
    VehicleControl* car = Car();
    VehicleCamera* camera = Follow();
    auto* blur = camera->gameObject().AddComponent<CameraBlurEffect>();
    camera->CameraBlurEffect = blur;
    // All three conditions must hold together: shift on, some reserve left, and a speed strictly
    // above 100. A reserve of 0.1 at speed 100.1 is enough, while exactly 100 is not. Blurred and
    // clear cases alternate, so the effect must also switch off again.
    const struct {
        bool shift;
        float reserve, speed;
        bool blurred;
    } cases[] = {
        {true, 50, 120, true}, {false, 50, 120, false}, {true, 0, 120, false},
        {true, 50, 100, false}, {true, 0.1f, 100.1f, true},
    };
    for (const auto& c : cases) {
        car->shift = c.shift;
        car->PowerShiftValue = c.reserve;
        car->speed = c.speed;
        Frame();
        EXPECT_EQ(blur->enabled(), c.blurred) << c.shift << " " << c.reserve << " " << c.speed;
    }
}

// ---- the starting camera's tour ----

class StartingTour : public CameraFixture {
protected:
    // Viewpoint i stands at x = 10 * i and faces 90 * i degrees, so X() alone tells which one the
    // camera is on.
    void Viewpoints(bool withSecond = true) {
        for (int i = 1; i <= 3; ++i) {
            if (i == 2 && !withSecond) continue;
            Object* p = scene().CreateObject("CamPos" + std::to_string(i));
            p->transform().SetPosition({10.0f * static_cast<float>(i), 2, 0});
            p->transform().SetEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        }
    }
    float X() { return tour->transform().position().x; }
    StartingCamera* tour = nullptr;
};

TEST_F(StartingTour, VisitsTheThreeViewpointsTwoAndAHalfSecondsEachRoundAndRound) {
    Viewpoints();
    tour = CameraWith<StartingCamera>();
    Frame();
    EXPECT_EQ(StartingCamera::instance.get(), tour);
    tour->FindCamPos();
    // No frame has run since FindCamPos, so the call itself must place the camera at the first
    // viewpoint.
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_NEAR(tour->transform().eulerAngles().y, 90, 0.01f);
    std::vector<std::pair<double, float>> changes;  // (seconds after the start, x)
    float last = X();
    for (int i = 0; i < static_cast<int>(10.2 / kFrame); ++i) {
        Frame();
        // Comparing exactly works because the camera jumps; a glide would record a change in
        // nearly every frame and break the count of four. The time is i + 1 frames because the
        // frame has already run.
        if (X() != last) changes.emplace_back((i + 1) * kFrame, X());
        last = X();
    }
    // 10.2 s hold changes at 2.5, 5, 7.5 and 10 s. The third one returns from viewpoint 3 to
    // viewpoint 1.
    ASSERT_EQ(changes.size(), 4u);
    const float order[] = {20, 30, 10, 20};
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i].first, 2.5 * static_cast<double>(i + 1), 2.5 * kFrame) << "step " << i;
        EXPECT_FLOAT_EQ(changes[i].second, order[i]) << "step " << i;
    }
}

TEST_F(StartingTour, AMissingViewpointHoldsTheCameraAndTheTourGoesOn) {
    Viewpoints(false);
    tour = CameraWith<StartingCamera>();
    Frame();
    tour->FindCamPos();
    // At 3 s the missing second viewpoint has its turn, from 2.5 to 5 s. Its time still runs out,
    // so at 5.5 s the third is showing.
    Seconds(3);
    EXPECT_FLOAT_EQ(X(), 10);  // no CamPos2: still at the first
    Seconds(2.5);
    EXPECT_FLOAT_EQ(X(), 30);
}

TEST_F(StartingTour, GameTimeDrivesItSoAPauseHoldsIt) {
    Viewpoints();
    tour = CameraWith<StartingCamera>();
    Frame();
    tour->FindCamPos();
    Time::SetTimeScale(0);
    // At normal speed these five seconds would bring two changes of viewpoint.
    Seconds(5);
    EXPECT_FLOAT_EQ(X(), 10);
}

// ---- orbit and cinematic cameras ----

using OrbitCamera = CameraFixture;

TEST_F(OrbitCamera, CirclesThePlayerOnRealTimeEvenWhilePaused) {
    Target("Player", {5, 0, 5});
    auto* orbit = CameraWith<OrbitAroundCamera>();
    EXPECT_EQ(OrbitAroundCamera::Instance.get(), orbit);
    Seconds(2);
    EXPECT_NEAR(orbit->x, 10, 0.2f);  // 5 degrees a second
    // The offset is 1 up and 7 back, turned by the angle the camera really reached, so the looser
    // tolerance on x does not carry over into the position.
    const Vector3 expected = Vector3{5, 0, 5} + Quaternion::Euler(0, orbit->x, 0) * Vector3{0, 1, -7};
    EXPECT_TRUE(Near(orbit->transform().position(), expected, 1e-3f));
    EXPECT_TRUE(Near(orbit->transform().forward(), (Vector3{5, 0, 5} - expected).normalized(), 1e-3f));

    Time::SetTimeScale(0);
    Seconds(2);
    // Another 10 degrees are added although game time stands still, so the angle must advance by
    // unscaled time.
    EXPECT_NEAR(orbit->x, 20, 0.3f);
}

TEST_F(OrbitCamera, StandsStillWithoutAPlayer) {
    auto* orbit = CameraWith<OrbitAroundCamera>();
    orbit->transform().SetPosition({1, 1, 1});
    Seconds(1);
    EXPECT_EQ(orbit->x, 0);
    EXPECT_EQ(orbit->transform().position(), (Vector3{1, 1, 1}));
}

class CinematicShots : public CameraFixture {
protected:
    CinematicCamera* WithPoints(const Vector3& parentAt, const std::vector<Vector3>& points) {
        Object* parent = scene().CreateObject("Points");
        parent->transform().SetPosition(parentAt);
        for (const Vector3& p : points) {
            Object* point = scene().CreateObject("Point", &parent->transform());
            // SetPosition works in world space, so the points lie where the test puts them
            // wherever the parent stands.
            point->transform().SetPosition(p);
        }
        auto* cinematic = CameraWith<CinematicCamera>();
        // The parent is assigned before the first frame; after that frame cameraPositions holds
        // its children.
        cinematic->CameraPositionsParent = parent;
        return cinematic;
    }
};

TEST_F(CinematicShots, JumpsToThePointNearestThePlayerAndLooksAtIt) {
    Object* player = Target("Player", {90, 0, 0});
    // The parent sits on the player: it is not a camera point itself.
    CinematicCamera* cinematic = WithPoints({90, 0, 0}, {{0, 5, 0}, {100, 5, 0}});
    Frame();
    ASSERT_EQ(cinematic->cameraPositions.size(), 2u);
    // The player at x = 90 is about 11 from the second point and about 90 from the first.
    EXPECT_TRUE(Near(cinematic->transform().position(), {100, 5, 0}, 1e-4f));
    EXPECT_TRUE(Near(cinematic->transform().forward(), (Vector3{-10, -5, 0}).normalized(), 1e-3f));
    const float fov = cinematic->GetComponent<Camera>()->fieldOfView;
    EXPECT_NEAR(fov, 60 - 30 * kFrame, 1e-3f);  // one frame's step towards 30

    // Now the first point is the nearer one, and a single frame must be enough to cut to it.
    player->transform().SetPosition({10, 0, 0});
    Frame();
    EXPECT_TRUE(Near(cinematic->transform().position(), {0, 5, 0}, 1e-4f));
    Seconds(10);
    EXPECT_NEAR(cinematic->GetComponent<Camera>()->fieldOfView, 30, 0.01f);
}

TEST_F(CinematicShots, TheFirstOfEquallyNearPointsWinsAndWithoutPointsItStandsStill) {
    Target("Player", {0, 0, 0});
    // Both points are exactly 10 away, so a later point may replace the best so far only when it
    // is strictly nearer.
    CinematicCamera* cinematic = WithPoints({}, {{0, 0, 10}, {10, 0, 0}});
    Frame();
    EXPECT_TRUE(Near(cinematic->transform().position(), {0, 0, 10}, 1e-4f));

    // The earlier camera stays in the scene. This one has a parent without children, so it has no
    // point to choose from and must keep its place.
    CinematicCamera* empty = WithPoints({}, {});
    empty->transform().SetPosition({3, 3, 3});
    Frame();
    EXPECT_EQ(empty->transform().position(), (Vector3{3, 3, 3}));
}

TEST(CinematicCamera, ZoomsInTheFurtherAwayThePlayerIs) {
    // The values fit 60 - 900 / distance, never below 30: 60 gives 60 - 15 = 45 and 600 gives 60 -
    // 1.5 = 58.5. At 30 the formula reaches 30 itself, and nearer distances, 0 included, are held
    // there.
    const struct {
        float distance, fov;
    } cases[] = {{0, 30}, {10, 30}, {30, 30}, {60, 45}, {600, 58.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CinematicCamera::WantedFieldOfView(c.distance), c.fov) << c.distance;
}

// ---- the minimap ----

TEST(MinimapFollowTarget, TheLevelTableRepeatsEveryTenLevels) {
    using P = MinimapFollowTarget::Placement;
    // The last digit picks the row: 11 and 21 share level 1's, 18 has level 8's, and 30 has level
    // 10's. Level 0 falls on that last row too for place and size, but its yaw is 0 instead of
    // -180.
    const struct {
        int level;
        Vector3 position;
        float size;
        bool rotates;
        float yaw;
    } cases[] = {
        {1, {300, 300, -600}, 1200, false, 0},   {11, {300, 300, -600}, 1200, false, 0},
        {21, {300, 300, -600}, 1200, false, 0},  {2, {600, 300, -600}, 1200, false, 0},
        {3, {550, 300, -600}, 1200, false, 0},   {4, {300, 300, -850}, 1800, false, 0},
        {5, {400, 300, -700}, 1400, false, 0},   {16, {400, 300, -1000}, 2000, false, 0},
        {27, {100, 300, 800}, 1600, false, 0},   {18, {-100, 300, 1000}, 2000, true, -180},
        {9, {100, 300, -1350}, 3000, false, 0},  {10, {-400, 300, 1450}, 3100, true, -180},
        {30, {-400, 300, 1450}, 3100, true, -180}, {0, {-400, 300, 1450}, 3100, true, 0},
    };
    for (const auto& c : cases) {
        const P p = MinimapFollowTarget::ForLevel(c.level);
        EXPECT_EQ(p.localPosition, c.position) << "level " << c.level;
        EXPECT_EQ(p.orthographicSize, c.size) << "level " << c.level;
        EXPECT_EQ(p.setsRotation, c.rotates) << "level " << c.level;
        // The yaw has a meaning only in rows that set the rotation, so it is left unchecked in the
        // others.
        if (c.rotates) {
            EXPECT_EQ(p.yaw, c.yaw) << "level " << c.level;
        }
    }
}

class Minimap : public CameraFixture {
protected:
    Camera* MinimapCamera() {
        Object* frame = scene().CreateObject("Frame");
        // With the parent at x = 1000, local and world positions differ, so a placement written in
        // world space would fail the checks.
        frame->transform().SetPosition({1000, 0, 0});
        Object* o = scene().CreateObject("MinimapCamera", &frame->transform());
        // A pitch of 90 looks straight down. The yaw of 45 matches no row checked here, so it
        // shows whether the rotation was kept or replaced.
        o->transform().SetLocalRotation(Quaternion::Euler(90, 45, 0));  // the scene's rotation
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = true;
        o->AddComponent<MinimapFollowTarget>();
        return camera;
    }
};

TEST_F(Minimap, Level18LooksDownFromItsPlaceWithSize2000AndYawMinus180) {
    // LvlNo is static and outlives the test, so each minimap test sets its own level before the
    // first frame.
    Korvani_MenuManager::LvlNo = 18;
    Camera* camera = MinimapCamera();
    Frame();
    EXPECT_EQ(camera->transform().localPosition(), (Vector3{-100, 300, 1000}));
    EXPECT_EQ(camera->orthographicSize, 2000);
    EXPECT_LT(Quaternion::Angle(camera->transform().localRotation(), Quaternion::Euler(90, -180, 0)), 0.01f);
}

TEST_F(Minimap, OtherRowsKeepTheScenesRotation) {
    Korvani_MenuManager::LvlNo = 4;
    Camera* camera = MinimapCamera();
    Frame();
    EXPECT_EQ(camera->transform().localPosition(), (Vector3{300, 300, -850}));
    EXPECT_EQ(camera->orthographicSize, 1800);
    EXPECT_LT(Quaternion::Angle(camera->transform().localRotation(), Quaternion::Euler(90, 45, 0)), 0.01f);
}

// ---- the opponent chase camera ----

using OpponentCamera = CameraFixture;

TEST(PlayerCameraNew, ClampAngleWrapsOnceThenClamps) {
    // One full turn at most is added or taken away before the clamp: -400 becomes -40 and is then
    // held at -20. 725 becomes 365 and stays so, because a second turn is not removed and the
    // limit is 800.
    const struct {
        float angle, min, max, out;
    } cases[] = {
        {45, -60, 60, 45}, {370, -60, 60, 10}, {-370, -60, 60, -10}, {-400, -20, 30, -20},
        {100, -60, 60, 60}, {725, -800, 800, 365},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PlayerCameraNew::ClampAngle(c.angle, c.min, c.max), c.out) << c.angle;
}

TEST_F(OpponentCamera, ChasesTheFirstOpponentFromBehindAndLooksAtIt) {
    // Both objects carry the same tag; the one created first is expected to be chosen.
    Object* car = Target("Opponent", {0, 0, 0}, {0, 90, 0});
    Target("Opponent", {50, 0, 50});
    auto* chase = CameraWith<PlayerCameraNew>();
    Frame();
    EXPECT_EQ(chase->target.get(), car);
    EXPECT_EQ(chase->index, -1);
    EXPECT_EQ(chase->GetComponent<Camera>()->depth, -1);
    Seconds(8);
    EXPECT_NEAR(chase->currentDistance, 5, 0.01f);
    // With a yaw of 90 the car faces +x, so 5 behind it is x = -5, at a height of 1.5.
    EXPECT_TRUE(Near(chase->transform().position(), {-5, 1.5f, 0}, 0.05f));  // behind a car facing +x
    // The camera aims at a point 0.5 above the car's origin, so it looks slightly down from 1.5.
    const Vector3 toAim = (Vector3{0, 0.5f, 0} - chase->transform().position()).normalized();
    EXPECT_TRUE(Near(chase->transform().forward(), toAim, 1e-3f));
    EXPECT_FLOAT_EQ(chase->currentFileOfView, 60);

    chase->lookRight = true;  // turns the wanted angle to the car's right side, from the next frame
    Seconds(8);
    // From z = 5 the camera looks across the car towards -z, which is the right-hand side of a car
    // facing +x.
    EXPECT_TRUE(Near(chase->transform().position(), {0, 1.5f, 5}, 0.1f));
}

TEST_F(OpponentCamera, FixedAndFirstPersonStandStillUntilAViewpointIsChosen) {
    Target("Opponent", {0, 0, 0});
    auto* camera = CameraWith<PlayerCameraNew>();
    Object* mount = scene().CreateObject("Mount");
    mount->transform().SetPosition({2, 3, 4});
    mount->transform().SetEulerAngles({0, 90, 0});
    camera->fixedCamPosition.emplace_back(mount);
    camera->transform().SetPosition({7, 7, 7});
    // A mount is already in the list, but index is still -1, so neither mode has a viewpoint and
    // the camera must stay at (7, 7, 7).
    camera->cameraMode = PlayerCameraNew::CameraMode::Fixed;
    Frame();  // index -1 after start
    EXPECT_EQ(camera->transform().position(), (Vector3{7, 7, 7}));
    camera->cameraMode = PlayerCameraNew::CameraMode::FirstPerson;
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vector3{7, 7, 7}));

    camera->index = 0;
    camera->cameraMode = PlayerCameraNew::CameraMode::Fixed;
    // With index 0 a single frame puts the camera on the mount, with its rotation as well as its
    // position.
    Frame();
    EXPECT_EQ(camera->transform().position(), (Vector3{2, 3, 4}));
    EXPECT_NEAR(camera->transform().eulerAngles().y, 90, 0.01f);
}

TEST_F(OpponentCamera, FirstPersonOrbitsWithinItsLimitsAndSnapsBackAfterASecond) {
    Target("Opponent", {0, 0, 0});
    auto* camera = CameraWith<PlayerCameraNew>();
    camera->fixedCamPosition.emplace_back(scene().CreateObject("Mount"));
    Frame();
    camera->index = 0;
    camera->cameraMode = PlayerCameraNew::CameraMode::FirstPerson;
    camera->orbitX = 1;
    camera->orbitY = -1;
    Seconds(1);
    // A full second at this rate would reach 100, so x stops at 60. y turns against the sign of
    // orbitY: an input of -1 drives it up to its limit of 30.
    EXPECT_FLOAT_EQ(camera->x, 60);  // 100 degrees a second, held at the limit
    EXPECT_FLOAT_EQ(camera->y, 30);
    // While there is input the timer stays at 0, so the wait for the return starts only after
    // release.
    EXPECT_EQ(camera->autoSnapTimer, 0);
    camera->orbitX = camera->orbitY = 0;
    Seconds(0.9);
    EXPECT_FLOAT_EQ(camera->x, 60);  // not yet
    Seconds(3);
    // 3.9 s after release both angles have eased back close to 0; the bounds leave room for the
    // rest of the easing.
    EXPECT_LT(camera->x, 5);
    EXPECT_LT(camera->y, 3);
    // The mount is not turned, so the camera's rotation is the orbit alone, with y as the pitch
    // and x as the yaw.
    EXPECT_LT(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(camera->y, camera->x, 0)), 0.01f);
}
