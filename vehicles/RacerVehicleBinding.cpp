/*
 * Translates the race's requests into whichever vehicle model and driver component the object
 * carries. Each call looks the components up again, so drivers added or swapped during the race
 * are picked up without stored references. Where both models are handled as alternatives,
 * Car_Controller is tried first. AIMode() and PlayerMode() form a pair: the first enables or adds
 * a computer driver, and the second uses what it finds to decide how to hand control back.
 */
#include "vehicles/RacerVehicleBinding.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleControl.h"
#include "vehicles/Wheels.h"

// One unit for every racer, mph, in whole miles an hour as the computer's cars read it: the
// rickshaw's gauge shows 2.7 units per m/s, which would beat a car at the same speed.
float RacerVehicleBinding::TrapSpeed() const {
    constexpr float kMphPerMetrePerSecond = 2.237f;
    // Dividing by SpeedFactor() removes the car's own speed unit before converting to mph.
    if (const Car_Controller* car = GetComponent<Car_Controller>())
        return car->currentSpeed * (kMphPerMetrePerSecond / car->SpeedFactor());
    // A gauge speed of 27 is 10 m/s, or 22.37 mph, and is returned as 22.
    if (const VehicleControl* rickshaw = GetComponent<VehicleControl>())
        return static_cast<float>(MathUtil::RoundToInt(rickshaw->speed / VehicleControl::kSpeedUnitsPerMetrePerSecond * kMphPerMetrePerSecond));
    return 0.0f;
}

// Only a Car_Controller has this switch; for the rickshaw the call does nothing.
void RacerVehicleBinding::StartDriving() {
    if (auto* car = GetComponent<Car_Controller>()) car->controllable = true;
}

void RacerVehicleBinding::StopDriving() {
    if (PlayerControl* player = GetComponent<PlayerControl>()) player->SetEnabled(false);
    if (OpponentControl* ai = GetComponent<OpponentControl>()) {
        ai->SetEnabled(false);
        // The random delay keeps computer cars from all stopping at the same moment. A car without
        // an OpponentControl gets no such call.
        if (Car_Controller* car = GetComponent<Car_Controller>())
            car->Invoke("stopMovement", Random::Range(0.5f, 1.5f));
    }
}

void RacerVehicleBinding::AIMode() {
    PlayerControl* player = GetComponent<PlayerControl>();
    // Having no PlayerControl means the vehicle was never the player's, so there is nothing to
    // hand over.
    if (!player) return;
    player->SetEnabled(false);
    if (!GetComponent<Car_Controller>() && GetComponent<VehicleControl>()) {
        // The rickshaw has no Car_Controller for an OpponentControl to drive: the autopilot
        // drives it through the same relay as the player's controls. One already driving for
        // the player (a scripted race) simply drives on.
        Autopilot* pilot = GetComponent<Autopilot>();
        if (!pilot) {
            pilot = gameObject().AddComponent<Autopilot>();
            // Marks this autopilot as the race's own. PlayerMode() switches off only a marked one,
            // so an autopilot that was already there keeps its role.
            pilot->computerDriver = true;
        }
        pilot->SetEnabled(true);
        return;
    }
    OpponentControl* ai = GetComponent<OpponentControl>();
    // An OpponentControl left disabled by an earlier PlayerMode() is reused, so its tuning
    // survives the swap.
    if (!ai) ai = gameObject().AddComponent<OpponentControl>();
    ai->SetEnabled(true);
}

void RacerVehicleBinding::PlayerMode() {
    // Checked first because a rickshaw handed over by AIMode() has an Autopilot where a car has an
    // OpponentControl.
    if (Autopilot* pilot = GetComponent<Autopilot>(); pilot && pilot->computerDriver) {
        pilot->SetEnabled(false);
        if (PlayerControl* player = GetComponent<PlayerControl>()) player->SetEnabled(true);
        return;
    }
    OpponentControl* ai = GetComponent<OpponentControl>();
    // Without an OpponentControl the computer was not driving, so the player's state is left
    // alone.
    if (!ai) return;
    ai->SetEnabled(false);
    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) player = gameObject().AddComponent<PlayerControl>();
    player->SetEnabled(true);
}

void RacerVehicleBinding::SetDifficulty(AiDifficulty difficulty) {
    if (OpponentControl* ai = GetComponent<OpponentControl>()) ai->SetDifficulty(difficulty);
}

DriverInputs RacerVehicleBinding::ReadDriverInputs() const {
    if (const Car_Controller* car = GetComponent<Car_Controller>())
        return {car->motorInput, car->brakeInput, car->handbrakeInput, car->steerInput};
    // The signed pedal axis is split in two: accel -0.6 reads as throttle 0 and brake 0.6.
    if (const VehicleControl* rickshaw = GetComponent<VehicleControl>())
        return {std::max(rickshaw->accel, 0.0f), std::max(-rickshaw->accel, 0.0f), rickshaw->brake ? 1.0f : 0.0f,
                rickshaw->steer};
    return {};
}

void RacerVehicleBinding::ApplyDriverInputs(const DriverInputs& inputs) {
    if (Car_Controller* car = GetComponent<Car_Controller>()) {
        car->motorInput = inputs.Throttle;
        car->brakeInput = inputs.Brake;
        car->handbrakeInput = inputs.Handbrake;
        car->steerInput = inputs.Steer;
    } else if (VehicleControl* rickshaw = GetComponent<VehicleControl>()) {
        // Both pedals merge into one axis, so they don't survive a round trip: throttle 0.8 with
        // brake 0.3 is stored as 0.5 and reads back as throttle 0.5, brake 0.
        rickshaw->accel = inputs.Throttle - inputs.Brake;
        rickshaw->brake = inputs.Handbrake >= 0.5f;
        rickshaw->steer = inputs.Steer;
    }
}

// Strips what a ghost copy must not do, such as working its wheels or showing brake lights. The
// true argument includes wheels on inactive children.
void RacerVehicleBinding::BecomeGhost() {
    for (Wheels* wheel : gameObject().GetComponentsInChildren<Wheels>(true)) wheel->SetEnabled(false);
    if (Car_Controller* car = GetComponent<Car_Controller>()) {
        if (car->brakelightGroup) Object::Destroy(car->brakelightGroup.get());
        // Cleared along with the object so the car keeps no reference to a destroyed light group.
        car->brakelightGroup = nullptr;
    }
    if (VehicleControl* rickshaw = GetComponent<VehicleControl>()) {
        // The copy must not answer the player's keys or pedals.
        rickshaw->activeControl = false;
        for (const Ref<VehicleLamp>& lamp : rickshaw->carLights.brakeLights)
            if (lamp) Object::Destroy(lamp.get());  // the light, not the lamp's body part
        // Emptied after the loop, since the entries now refer to destroyed lights.
        rickshaw->carLights.brakeLights.clear();
    }
}
