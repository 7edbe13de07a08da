#include "race_ui/CameraManager.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "race/Korvani_RaceManager.h"

void CameraManager::Awake() {
    instance = this;
    // The game's ears: this object follows the live camera, so sound is heard from where the
    // player looks.
    audioListener = gameObject().scene()->CreateObject("AudioListener");
    audioListener->AddComponent<AudioListener>();
    for (const Ref<Camera>* camera : {&startingGridCamera, &playerCamera, &cinematicCamera, &DummyCamera}) {
        if (!*camera) continue;
        if (std::find(cameraList.begin(), cameraList.end(), *camera) == cameraList.end()) cameraList.push_back(*camera);
    }

    RaceHooks& hooks = Korvani_RaceManager::hooks;
    // The minimap shows once the racers drive (not for a race started outside the Racing state).
    hooks.raceStarted.Connect(*this, [this] {
        const Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
        if (minimapCamera && manager)
            minimapCamera->SetEnabled(manager->_raceState == Korvani_RaceManager::RaceState::Racing);
    });
    hooks.countdownEnded.Connect(*this, [this] { ActivatePlayerCamera(); });
    hooks.replayStarted.Connect(*this, [this] { ActivateCinematicCamera(); });
}

void CameraManager::ActivateStartingGridCamera() { Activate(startingGridCamera, ActiveCamera::Starting); }
void CameraManager::ActivatePlayerCamera() { Activate(playerCamera, ActiveCamera::Player); }
void CameraManager::ActivateCinematicCamera() { Activate(cinematicCamera, ActiveCamera::Cinematic); }

void CameraManager::Activate(const Ref<Camera>& camera, ActiveCamera which) {
    if (!camera) return;
    for (const Ref<Camera>& listed : cameraList) {
        Camera* c = listed.get();
        if (!c) continue;
        if (listed == camera) {
            c->SetEnabled(true);
            if (Object* listener = audioListener.get()) {
                listener->transform().SetParent(&c->transform(), false);
                listener->transform().SetLocalPosition(Vector3::zero());
                listener->transform().SetLocalRotation(Quaternion::identity());
            }
        } else {
            c->SetEnabled(false);
        }
    }
    active = which;
}

void CameraManager::DeActivatePlayerCamera() {
    // Without a dummy camera to take over, the player's view stays rather than going blank.
    Camera* dummy = DummyCamera.get();
    if (!dummy) return;
    dummy->SetEnabled(true);
    if (Camera* player = playerCamera.get()) player->SetEnabled(false);
    active = ActiveCamera::Dummy;
}
