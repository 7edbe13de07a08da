/*
 * Starts the countdown itself, then checks on every update whether the race is running and, once
 * it is, gives the view to the cinematic camera.
 */
#include "scenes/ShowcaseRace.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "race/Korvani_RaceManager.h"
#include "race_ui/CameraManager.h"
#include "race_ui/CinematicCamera.h"

void ShowcaseRace::Start() {
    if (Korvani_RaceManager* manager = Korvani_RaceManager::instance.get()) manager->Countdown(0);
}

void ShowcaseRace::Update() {
    const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    CameraManager* cameras = CameraManager::instance.get();
    // With the cinematic camera active there is nothing left to do, so later updates end here.
    if (!manager || !manager->raceStarted || !cameras || cameras->active == CameraManager::ActiveCamera::Cinematic)
        return;
    const Camera* camera = cameras->cinematicCamera.get();
    CinematicCamera* follow = camera ? camera->gameObject().GetComponent<CinematicCamera>() : nullptr;
    Object* racer = gameObject().scene()->FindWithTag("Opponent");
    // Nothing has been changed yet, so a missing camera or racer just means another try on the
    // next update.
    if (!follow || !racer) return;
    follow->target = racer;
    cameras->ActivateCinematicCamera();
    if (Camera* minimap = cameras->minimapCamera.get()) minimap->SetEnabled(false);  // the race's HUD is not shown
}
