// The start countdown and the start of the race.
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/Korvani_RaceManager.h"
#include "race/ReplayManager.h"
#include "race/RacerVehicle.h"
#include "race/Statistics.h"

void Korvani_RaceManager::Countdown(float /*delay: not consulted*/) { StartCoroutine(CountdownSequence()); }

// Counts game time frame by frame, so a pause freezes it. With the defaults the numbers 3, 2
// and 1 appear about 1 s, 3 s and 5 s in, "GO!" about 7 s in, and the race starts 1 s later.
Coroutine Korvani_RaceManager::CountdownSequence() {
    if (_raceType == RaceType::TimeTrial) co_return;  // a time trial starts itself

    SwitchRaceState(RaceState::Racing);
    hooks.countdownStarted.Emit();
    startCountdown = true;
    currentCountdownTime = countdownFrom + 1;

    while (startCountdown) {
        countdownTimer -= Time::deltaTime();
        if (currentCountdownTime <= 0) {
            startCountdown = false;
            hooks.countdownTick.Emit(0);  // "GO!"
            co_await WaitForSeconds(1);

            StartRace();
            hooks.countdownEnded.Emit();
            co_return;
        }
        if (countdownTimer < 0.01f) {
            --currentCountdownTime;
            countdownTimer = 2;
            if (currentCountdownTime > 0) hooks.countdownTick.Emit(currentCountdownTime);
        }
        co_await NextFrame();
    }
}

void Korvani_RaceManager::StartRace() {
    const std::vector<Statistics*> racers = AllRacers();
    for (Statistics* racer : racers) {
        if (auto* vehicle = racer->GetComponent<RacerVehicle>()) vehicle->StartDriving();
        if (_raceType == RaceType::Elimination) eliminationList.emplace_back(racer);
    }
    if (enableReplay)
        if (ReplayManager* replay = GetComponent<ReplayManager>()) replay->GetRacersAndStartRecording(racers);
    hooks.raceStarted.Emit();
    raceStarted = true;
}
