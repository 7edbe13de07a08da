#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

// Starts a time trial on the player's vehicle in place of the countdown. The vehicle starts
// behind the line, driven there by the computer when the race asks for it; crossing the finish
// line says "GO!", starts the race clock and the ghost's recording and hands the wheel to the
// player. The component removes itself a second later.
class TimeTrialConfig : public Component {
public:
    bool runningRoutine = false;  // the timed run has been started

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    Coroutine StartTimeTrial();
};
