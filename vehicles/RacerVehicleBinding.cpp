#include "vehicles/RacerVehicleBinding.h"

#include "platform/core/MathUtil.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "vehicles/Autopilot.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleControl.h"

// One unit for every racer, mph, in whole miles an hour as the computer's cars read it: the
// rickshaw's gauge shows 2.7 units per m/s, which would beat a car at the same speed.
float RacerVehicleBinding::TrapSpeed() const {
    constexpr float kMphPerMetrePerSecond = 2.237f;
    if (const Car_Controller* car = GetComponent<Car_Controller>())
        return car->currentSpeed * (kMphPerMetrePerSecond / car->SpeedFactor());
    if (const VehicleControl* rickshaw = GetComponent<VehicleControl>())
        return static_cast<float>(MathUtil::RoundToInt(rickshaw->speed / VehicleControl::kSpeedUnitsPerMetrePerSecond * kMphPerMetrePerSecond));
    return 0.0f;
}

void RacerVehicleBinding::StartDriving() {
    if (auto* car = GetComponent<Car_Controller>()) car->controllable = true;
}

void RacerVehicleBinding::StopDriving() {
    if (PlayerControl* player = GetComponent<PlayerControl>()) player->SetEnabled(false);
    if (OpponentControl* ai = GetComponent<OpponentControl>()) {
        ai->SetEnabled(false);
        if (Car_Controller* car = GetComponent<Car_Controller>())
            car->Invoke("stopMovement", Random::Range(0.5f, 1.5f));
    }
}

void RacerVehicleBinding::AIMode() {
    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) return;
    player->SetEnabled(false);
    if (!GetComponent<Car_Controller>() && GetComponent<VehicleControl>()) {
        // The rickshaw has no Car_Controller for an OpponentControl to drive: the autopilot
        // drives it through the same relay as the player's controls. One already driving for
        // the player (a scripted race) simply drives on.
        Autopilot* pilot = GetComponent<Autopilot>();
        if (!pilot) {
            pilot = gameObject().AddComponent<Autopilot>();
            pilot->computerDriver = true;
        }
        pilot->SetEnabled(true);
        return;
    }
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) ai = gameObject().AddComponent<OpponentControl>();
    ai->SetEnabled(true);
}

void RacerVehicleBinding::PlayerMode() {
    if (Autopilot* pilot = GetComponent<Autopilot>(); pilot && pilot->computerDriver) {
        pilot->SetEnabled(false);
        if (PlayerControl* player = GetComponent<PlayerControl>()) player->SetEnabled(true);
        return;
    }
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) return;
    ai->SetEnabled(false);
    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) player = gameObject().AddComponent<PlayerControl>();
    player->SetEnabled(true);
}

void RacerVehicleBinding::SetDifficulty(AiDifficulty difficulty) {
    if (OpponentControl* ai = GetComponent<OpponentControl>()) ai->SetDifficulty(difficulty);
}
