#pragma once
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

// Switches between the race cameras.
class CameraManager : public Component {
public:
    enum class ActiveCamera { None, Starting, Player, Cinematic };

    static inline Ref<CameraManager> instance;

    Ref<Camera> minimapCamera;
    ActiveCamera active = ActiveCamera::None;

    void Awake() override { instance = this; }
    void ActivatePlayerCamera() { active = ActiveCamera::Player; }
    void ActivateCinematicCamera() { active = ActiveCamera::Cinematic; }
};
