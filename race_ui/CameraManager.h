#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Camera.h"

// Keeps the race scene's main cameras and makes exactly one of them live: the starting-grid
// camera (the tour during the countdown), the player camera (the race), the cinematic camera
// (replays) or the dummy camera (after the race). The scene's one audio listener rides along with
// the live camera. The minimap camera is not one of them: the race manager switches it itself.
class CameraManager : public Component {
public:
    // Which of the main cameras an activation last made live (None until one has).
    enum class ActiveCamera { None, Starting, Player, Cinematic, Dummy };

    static inline Ref<CameraManager> instance;

    // ---- set by the scene ----
    Ref<Camera> startingGridCamera;
    Ref<Camera> playerCamera;
    Ref<Camera> cinematicCamera;
    Ref<Camera> minimapCamera;  // not listed: enabled only while racing, by the race manager
    Ref<Camera> DummyCamera;

    // ---- filled at creation ----
    std::vector<Ref<Camera>> cameraList;  // starting grid, player, cinematic, dummy: those present, once each
    Ref<Object> audioListener;            // the object "AudioListener", child of the live camera
    ActiveCamera active = ActiveCamera::None;

    void Awake() override;

    void ActivateStartingGridCamera();
    void ActivatePlayerCamera();
    void ActivateCinematicCamera();
    // Dummy camera on, player camera off; the listener stays where it is. Needs the dummy camera.
    void DeActivatePlayerCamera();

private:
    // Enables camera, disables every other listed one and carries the listener to it. A missing
    // camera changes nothing.
    void Activate(const Ref<Camera>& camera, ActiveCamera which);
};
