#include "vehicles/RacerVehicleBinding.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"
#include "vehicles/VehicleControl.h"

float RacerVehicleBinding::TrapSpeed() const {
    if (const Car_Controller* car = GetComponent<Car_Controller>()) return car->currentSpeed;
    if (const VehicleControl* rickshaw = GetComponent<VehicleControl>()) return rickshaw->speed;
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
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) ai = gameObject().AddComponent<OpponentControl>();
    ai->SetEnabled(true);
}

void RacerVehicleBinding::PlayerMode() {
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
