#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

// An on-screen control whose value ramps between 0 and 1 while it is held or released, so a
// pedal or steering button eases in like an analogue input.
class UIButton : public Component, public PointerHandler {
public:
    // The numbers are the scene data's values.
    enum class ButtonAction {
        Accelerate = 0,
        Brake = 1,
        Handbrake = 2,
        SteerLeft = 3,
        SteerRight = 4,
        Nitro = 5,
        SwitchCamera = 6,
        Respawn = 7,
        Pause = 8,
    };

    ButtonAction buttonAction = ButtonAction::Accelerate;
    float inputValue = 0;          // 0..1
    float inputSensitivity = 1.5f; // ramp per second (0 → 1 in 0.67 s)
    bool buttonPressed = false;
    // Run when a press is released over the button (respawn, camera, pause buttons).
    std::vector<std::function<void()>> onClick;

    void OnPointerDown(const PointerEventData&) override { buttonPressed = true; }
    void OnPointerUp(const PointerEventData&) override { buttonPressed = false; }
    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
};
