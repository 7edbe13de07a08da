#include "vehicles/Autopilot.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "race/ProgressTracker.h"
#include "race/Statistics.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleControl.h"

void Autopilot::Update() {
    VehicleCamera* camera = VehicleCamera::instance.get();
    const VehicleControl* car = GetComponent<VehicleControl>();
    if (!camera || !car || camera->carScript.get() != car) return;
    if (!camera->RaceStarted || VehicleCamera::raceCompleted) {
        Send(0, 0, false, 0);
        return;
    }
    const Statistics* stats = GetComponent<Statistics>();
    const Object* target = stats ? stats->target.get() : nullptr;
    if (!target) {
        Send(0, 0, false, 0);
        return;
    }

    // No headway along the route for a while (wedged across a hairpin, say): press the respawn
    // control, as a player would.
    if (const ProgressTracker* tracker = GetComponent<ProgressTracker>()) {
        if (tracker->progressDistance > bestProgress_ + progressStep) {
            bestProgress_ = tracker->progressDistance;
            noProgressFor_ = 0;
        } else if ((noProgressFor_ += Time::deltaTime()) >= respawnAfter) {
            noProgressFor_ = 0;
            bestProgress_ = tracker->progressDistance - 100;  // counts afresh from the respawn node
            if (PlayerControl* controls = GetComponent<PlayerControl>()) controls->Respawn();
        }
    }

    // Angle to the target, positive to the right.
    const Vector3 local = transform().InverseTransformPoint(target->transform().position());
    const float angle = std::atan2(local.x, local.z) * MathUtil::Rad2Deg;
    const float speed = car->speed;
    const float maxSteer = car->carSetting.maxSteerAngle;
    float sideways = MathUtil::Clamp(steerGain * angle / maxSteer, -1.0f, 1.0f);

    // Stuck against something: back out, steering the other way.
    const float dt = Time::deltaTime();
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        Send(0, -1, false, -sideways);
        return;
    }
    stuckFor_ = speed < stuckSpeed ? stuckFor_ + dt : 0;
    if (stuckFor_ > stuckTime) {
        stuckFor_ = 0;
        reverseFor_ = reverseTime;
        Send(0, -1, false, -sideways);
        return;
    }

    const float bend = std::fabs(angle);
    float allowed = 1e9f;
    if (bend > sharpBendAngle)
        allowed = sharpBendSpeed;
    else if (bend > bendAngle)
        allowed = bendSpeed;
    if (speed > allowed + brakeMargin)
        Send(0, -1, false, sideways);
    else if (speed > allowed)
        Send(0, 0, false, sideways);
    else
        Send(1, 0, bend < nitroAngle && car->PowerShiftValue > 0, sideways);
}

void Autopilot::Send(float forward, float back, bool shift, float sideways) {
    VehicleCamera* camera = VehicleCamera::instance.get();
    // Like a player's pedals, a control is only touched when it changes.
    if (!sent_ || forward != throttle) camera->CarAccelForward(forward);
    if (!sent_ || back != brakePedal) camera->CarAccelBack(back);
    if (!sent_ || shift != nitro) camera->CarShift(shift);
    sent_ = true;
    throttle = forward;
    brakePedal = back;
    nitro = shift;
    tilt = sideways;
    if (InputSystem* input = InputSystem::current()) {
        if (input->tiltEmulation()) input->SetTiltEmulation(false);
        input->feed().SetAcceleration({sideways, 0, -1});
    }
}
