#include "vehicles/VehicleCamera.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleControl.h"

void VehicleCamera::Awake() { instance = this; }

void VehicleCamera::Start() {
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
    carBody = player->GetComponent<Rigidbody>();
}

void VehicleCamera::Update() {
    if (!target) FindTarget();
    restTime = MathUtil::MoveTowards(restTime, 0, Time::deltaTime());
    if (Input::GetKeyDown(KeyCode::G)) RestCar();
    if (Input::GetKeyDown(KeyCode::R))
        if (Runtime* runtime = Runtime::current()) runtime->scenes().LoadScene(gameObject().scene()->name());
    if (Input::GetKeyDown(KeyCode::C) && !cameraSwitchView.empty())
        cameraMount = (cameraMount + 1) % static_cast<int>(cameraSwitchView.size());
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
    Rigidbody* body = carBody.get();
    if (!body) return;
    body->AddForce({0, kRestForce * body->mass() / kRestReferenceMass, 0});
    const float heading = body->rotation().eulerAngles().y;
    const Quaternion upright = Quaternion::Euler(0, heading, 0);
    body->SetRotation(upright);
    restTime = 2;
}
