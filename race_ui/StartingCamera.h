#pragma once
#include "platform/core/Component.h"

// The starting-grid camera's tour during the countdown: it moves its own object through the
// viewpoints "CamPos1", "CamPos2" and "CamPos3", 2.5 s of game time on each, round and round for
// as long as the scene lives. Disabling the starting-grid camera hides the tour; it never stops.
class StartingCamera : public Component {
public:
    static inline Ref<StartingCamera> instance;
    static constexpr float kStepSeconds = 2.5f;  // game time on each viewpoint

    Ref<Object> CamPos1, CamPos2, CamPos3;  // found by name when the tour starts

    StartingCamera();
    void Awake() override { instance = this; }

    // Finds the viewpoints and starts the tour at the first.
    void FindCamPos();
    // One step of the tour each: go to the viewpoint and schedule the next.
    void SetToCamPos1();
    void SetToCamPos2();
    void SetToCamPos3();

private:
    // Takes the viewpoint's pose; a missing one leaves the camera where it is, the tour goes on.
    void MoveTo(const Ref<Object>& viewpoint);
};
