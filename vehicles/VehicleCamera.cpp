/*
 * Follows the player's vehicle, shows its gauges and passes on-screen controls to it. Update looks
 * for the target until it has one, fetches its VehicleControl again each frame, handles the keys
 * and gauges, and then places the camera either at one of the vehicle's own views or behind it.
 * Switch picks between them: 0 is the chase view, and 1 upward are entries of cameraSwitchView.
 * The Car methods write straight into the vehicle's inputs through carScript, a step they skip
 * while it is empty.
 */
#include "vehicles/VehicleCamera.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "race/Korvani_RaceManager.h"
#include "vehicles/VehicleControl.h"

namespace {

struct GearShown {
    std::string text;
    Color color;
};

// "N" in white, "R" in red or the gear's number in green.
GearShown GearDisplay(const VehicleControl& car) {
    const GearShown neutral{"N", Color::white()}, reverse{"R", Color::red()};
    const GearShown number{std::to_string(car.currentGear), Color::green()};
    if (!car.carSetting.automaticGear) {
        if (car.NeutralGear) return neutral;
        return car.currentGear != 0 ? number : reverse;
    }
    // An automatic shows N at a speed of 1 or less whatever its gear: gear 2 reads N at 0.5 and 2
    // at 30.
    if (car.currentGear > 0 && car.speed > 1) return number;
    if (car.speed > 1) return reverse;
    return neutral;
}
}  // namespace

void VehicleCamera::Awake() {
    instance = this;
    Korvani_RaceManager::hooks.countdownEnded.Connect(*this, [this] { startRace(); });
}

void VehicleCamera::Start() {
    // Set before the search, because FindTarget copies the mode into the car.
    controlMode = ControlMode::touch;
    if (!target) FindTarget();
}

void VehicleCamera::FindTarget() {
    Object* player = gameObject().scene()->FindWithTag("Player");
    if (!player) return;
    Log::Info("------ Player Name=" + player->name());
    target = player;
    carScript = player->GetComponent<VehicleControl>();
    if (VehicleControl* car = carScript.get()) {
        car->controlMode = controlMode;
        cameraSwitchView = car->carSetting.cameraSwitchView;
    }
    myRigidbody = player->GetComponent<Rigidbody>();
}

void VehicleCamera::Update() {
    if (!target) FindTarget();
    const Object* followed = target.get();
    if (!followed) return;
    carScript = followed->GetComponent<VehicleControl>();

    PlayerVehicleKeys();
    if (const VehicleControl* car = carScript.get()) UpdateGauges(*car);
    if (Input::GetKeyDown(KeyCode::C)) CameraSwitch();
    if (Switch >= 1) {
        // A view that is gone (or a list the scene shortened) holds the camera where it is.
        const size_t n = static_cast<size_t>(Switch);
        if (n <= cameraSwitchView.size())
            if (const Object* view = cameraSwitchView[n - 1].get()) AlternativeView(*view);
        return;
    }
    FollowView(*followed);
}

void VehicleCamera::PlayerVehicleKeys() {
    // MoveTowards stops exactly at 0, which RestCar's test for a finished wait depends on.
    restTime = MathUtil::MoveTowards(restTime, 0, Time::deltaTime());
    if (Input::GetKeyDown(KeyCode::G)) RestCar();
    if (Input::GetKeyDown(KeyCode::R))
        if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(gameObject().scene()->name());
}

void VehicleCamera::CameraSwitch() {
    ++Switch;
    // With two views the sequence is 0, 1, 2 and back to 0; with none it stays at 0.
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::AlternativeView(const Object& view) {
    transform().SetPosition(view.transform().position());
    // The position snaps while the rotation eases: at 60 frames per second each frame covers about
    // 8% of the remaining turn.
    transform().SetRotation(Quaternion::Lerp(transform().rotation(), view.transform().rotation(), 5 * Time::deltaTime()));
}

void VehicleCamera::FollowView(const Object& followed) {
    const float dt = Time::deltaTime();
    const Vector3 aim = followed.transform().eulerAngles();
    const Vector3 own = transform().eulerAngles();
    // xVelocity and yVelocity carry the damping from one frame to the next; the angle form turns
    // the short way past 360 degrees.
    const float pitch = MathUtil::SmoothDampAngle(own.x, aim.x + Angle, xVelocity, smooth, MathUtil::Infinity, dt);
    const float yaw = MathUtil::SmoothDampAngle(own.y, aim.y, yVelocity, smooth, MathUtil::Infinity, dt);
    // A paused race holds the view still; the position below still tracks the vehicle.
    const Korvani_RaceManager* race = Korvani_RaceManager::instance.get();
    const bool held = race && (race->_raceState == Korvani_RaceManager::RaceState::Paused ||
                               race->_raceState == Korvani_RaceManager::RaceState::Settings);
    if (!held) transform().SetLocalRotation(Quaternion::Euler(pitch, yaw, 0));

    const Vector3 lookPoint = followed.transform().position() + Vector3{0, height, 0};
    const Vector3 direction = transform().rotation() * Vector3::back();
    float range = distance;
    RaycastHit hit;
    // The ray runs backward from the look point, so a wall 3 m behind it brings a 5 m camera
    // distance down to 3 and keeps the wall from hiding the vehicle.
    if (Physics::Raycast(lookPoint, direction, distance, lineOfSightMask, hit)) range = hit.distance;
    transform().SetPosition(lookPoint + direction * range);
}

void VehicleCamera::UpdateGauges(const VehicleControl& car) {
    gearst = car.currentGear;
    if (Text* speed = CarUI.speedText.get()) speed->text = std::to_string(static_cast<int>(car.speed));

    // The leading :: names the class, which the member of the same name hides here.
    if (::CameraBlurEffect* blur = CameraBlurEffect.get())
        blur->SetEnabled(car.shift && car.PowerShiftValue > 0 && car.speed > 100);

    if (Text* gear = CarUI.GearText.get()) {
        GearShown shown = GearDisplay(car);
        gear->text = std::move(shown.text);
        gear->color = shown.color;
    }

    // At 3500 rpm the angle is 0, at 0 rpm it is -175, and from 5300 rpm it holds at 90.
    thisAngle = MathUtil::Clamp(car.motorRPM / 20 - 175, -180.0f, 90.0f);
    if (Image* needle = CarUI.tachometerNeedle.get()) needle->transform().SetLocalEulerAngles({0, 0, -thisAngle});
    if (Image* bar = CarUI.barShiftGUI.get()) bar->fillAmount = car.powerShift / 100;
}

void VehicleCamera::CarAccelForward(float amount) {
    if (VehicleControl* car = carScript.get()) car->accelFwd = amount;
    Log::Info("CarAccelForward");
}

void VehicleCamera::CarAccelBack(float amount) {
    if (VehicleControl* car = carScript.get()) car->accelBack = amount;
}

void VehicleCamera::CarSteer(float amount) {
    if (VehicleControl* car = carScript.get()) car->steerAmount = amount;
}

void VehicleCamera::CarHandBrake(bool on) {
    if (VehicleControl* car = carScript.get()) car->brake = on;
}

void VehicleCamera::CarShift(bool on) {
    if (VehicleControl* car = carScript.get()) car->shift = on;
    Log::Info("car shift");
}

void VehicleCamera::RestCar() {
    if (restTime != 0) return;
    Rigidbody* body = myRigidbody.get();
    if (!body) return;
    // The push grows with mass, so heavy and light vehicles get the same upward acceleration.
    body->AddForce({0, kRestForce * body->mass() / kRestReferenceMass, 0});
    const float heading = body->rotation().eulerAngles().y;
    // Only the heading survives, so pitch and roll return to level.
    const Quaternion upright = Quaternion::Euler(0, heading, 0);
    body->SetRotation(upright);
    // Blocks another reset for two seconds; a call without a body returns earlier and starts no
    // wait.
    restTime = 2;
}
