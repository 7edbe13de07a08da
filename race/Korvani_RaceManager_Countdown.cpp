// The start countdown and the start of the race.
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "race/Korvani_RaceManager.h"
#include "race/ReplayManager.h"
#include "race/Statistics.h"
#include "race_ui/CameraManager.h"
#include "race_ui/Korvani_RaceUI.h"
#include "vehicles/Car_Controller.h"
#include "vehicles/SoundManager.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/WayPointGenerator.h"

void Korvani_RaceManager::Countdown(float /*delay: not consulted*/) { StartCoroutine(CountdownSequence()); }

// Counts game time frame by frame, so a pause freezes it. With the defaults the numbers 3, 2
// and 1 appear about 1 s, 3 s and 5 s in, "GO!" about 7 s in, and the race starts 1 s later.
Coroutine Korvani_RaceManager::CountdownSequence() {
    if (_raceType == RaceType::TimeTrial) co_return;  // a time trial starts itself

    SwitchRaceState(RaceState::Racing);
    if (SoundManager* sound = SoundManager::instance.get())
        if (sound->musicStart == SoundManager::MusicStart::BeforeCountdown) sound->StartMusic();
    startCountdown = true;
    currentCountdownTime = countdownFrom + 1;

    while (startCountdown) {
        countdownTimer -= Time::deltaTime();
        Korvani_RaceUI* ui = Korvani_RaceUI::instance.get();
        if (currentCountdownTime <= 0) {
            startCountdown = false;
            if (ui && ui->countDownAnim) ui->countDownAnim->SetTrigger("Fade");
            if (ui) ui->SetCountDownText("GO!");
            if (SoundManager* sound = SoundManager::instance.get())
                sound->PlayDefaultSound(sound->defaultSounds.startRaceSound);
            co_await WaitForSeconds(1);

            StartRace();
            if (auto* generator = gameObject().scene()->FindObjectOfType<WayPointGenerator>())
                generator->StartGeneratePoints();
            for (VehicleCamera* rig : gameObject().scene()->FindObjectsOfType<VehicleCamera>()) rig->startRace();
            ui = Korvani_RaceUI::instance.get();
            if (ui && ui->canvasObj) ui->canvasObj->SetActive(true);
            if (CameraManager* cameras = CameraManager::instance.get()) cameras->ActivatePlayerCamera();
            if (ui) ui->SetCountDownText("");
            co_return;
        }
        if (countdownTimer < 0.01f) {
            --currentCountdownTime;
            countdownTimer = 2;
            if (currentCountdownTime > 0) {
                if (ui && ui->countDownAnim) ui->countDownAnim->SetTrigger("Fade");
                if (ui && ui->racingUI.countdown) {
                    Transform& text = ui->racingUI.countdown->transform();
                    if (currentCountdownTime == 3 || currentCountdownTime == 1) text.SetLocalPosition({0, 0, 0});
                    if (currentCountdownTime == 2) text.SetLocalPosition({300, 0, 0});
                }
                if (ui) ui->SetCountDownText(std::to_string(currentCountdownTime));
                if (SoundManager* sound = SoundManager::instance.get())
                    sound->PlayDefaultSound(sound->defaultSounds.countdownSound);
            }
        }
        co_await NextFrame();
    }
}

void Korvani_RaceManager::StartRace() {
    if (CameraManager* cameras = CameraManager::instance.get())
        if (cameras->minimapCamera) cameras->minimapCamera->SetEnabled(_raceState == RaceState::Racing);

    const std::vector<Statistics*> racers = AllRacers();
    for (Statistics* racer : racers) {
        if (auto* car = racer->GetComponent<Car_Controller>()) car->controllable = true;
        if (_raceType == RaceType::Elimination) eliminationList.emplace_back(racer);
    }
    if (enableReplay)
        if (ReplayManager* replay = GetComponent<ReplayManager>()) replay->GetRacersAndStartRecording(racers);
    if (SoundManager* sound = SoundManager::instance.get())
        if (sound->musicStart == SoundManager::MusicStart::AfterCountdown) sound->StartMusic();
    raceStarted = true;
}
