/*
 * Sets a time trial going in two stages. Start puts the race in the Racing state, picks who drives
 * and gets the vehicle moving; the race itself is not started until a trigger tagged as the finish
 * line is entered. That contact launches a coroutine which starts the race, turns on ghost
 * recording and gives the player control, then destroys the component after a second.
 */
#include "race/TimeTrialConfig.h"

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "race/GhostVehicle.h"
#include "race/Korvani_RaceManager.h"
#include "race/RacerVehicle.h"
#include "race/Statistics.h"

namespace {
constexpr float kAutoDriveMessageSeconds = 5;
}  // namespace

void TimeTrialConfig::Start() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    // Without a race manager the vehicle gets neither a driver nor the signal to move.
    if (!manager) return;
    manager->SwitchRaceState(Korvani_RaceManager::RaceState::Racing);
    // The player's camera and vehicle come alive now: there is no countdown to wait for.
    Korvani_RaceManager::hooks.countdownEnded.Emit();
    Statistics* stats = GetComponent<Statistics>();
    if (manager->timeTrialAutoDrive) {
        if (stats) stats->AIMode();
        Korvani_RaceManager::hooks.message.Emit("Auto Drive...", kAutoDriveMessageSeconds, Color::white());
    } else if (stats) {
        stats->PlayerMode();
    }
    if (RacerVehicle* vehicle = GetComponent<RacerVehicle>()) vehicle->StartDriving();
}

void TimeTrialConfig::OnTriggerEnter(Collider& other) {
    const Object& trigger = other.gameObject();
    // The component outlives the crossing by a second, so the flag keeps further finish contacts
    // in that time from starting the race twice.
    if (runningRoutine || !(trigger.CompareTag("FinishLine") || trigger.CompareTag("Finish"))) return;
    StartCoroutine(StartTimeTrial());
}

Coroutine TimeTrialConfig::StartTimeTrial() {
    runningRoutine = true;
    Korvani_RaceManager::hooks.countdownTick.Emit(0);  // "GO!" and the start-race sound
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->StartRace();
    if (GhostVehicle* ghost = GetComponent<GhostVehicle>()) ghost->record = true;
    if (Statistics* stats = GetComponent<Statistics>()) stats->PlayerMode();

    co_await WaitForSeconds(1);
    Korvani_RaceManager::hooks.countdownText.Emit("");
    Object::Destroy(this);
}
