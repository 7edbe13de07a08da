#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

// What a back-end or a test tells the input layer. Events are only queued here, in the order they
// arrive; InputSystem::BeginFrame turns the queue into the next frame's state, so nothing a game
// reads changes in the middle of a frame. Main thread only.
//
// Positions are pixels from the bottom-left corner of the screen with y up (a back-end whose
// window counts y downwards from the top passes height − y).
class InputFeed {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseMove(float x, float y);
    // Button 0 left, 1 right, 2 middle, 3 back, 4 forward; others are ignored.
    void MouseButton(int button, bool down);
    void TouchBegin(int fingerId, float x, float y);
    void TouchMove(int fingerId, float x, float y);
    void TouchEnd(int fingerId, float x, float y);
    void TouchCancel(int fingerId);
    void ControllerConnected(std::string name);
    void ControllerDisconnected(std::string name);
    // value in the ranges of GamepadAxis; out-of-range values are clamped.
    void ControllerAxis(GamepadAxis axis, float value);
    // Button number in the GamepadButton layout, 0..19; others are ignored.
    void ControllerButton(int button, bool down);
    // The accelerometer's reading in g (see Input::acceleration).
    void SetAcceleration(Vector3 acceleration);
    // The window lost focus: every key and button is released, touches are canceled and the
    // controller's axes go back to rest, since their releases will never arrive.
    void FocusLost();

    void Push(InputEvent event);

    // --- InputSystem side ---
    // Takes every queued event, oldest first.
    std::vector<InputEvent> TakeEvents();
    // Puts events held back for the next frame in front of anything queued since.
    void Requeue(std::vector<InputEvent> events);
    std::size_t pending() const { return queue_.size(); }

private:
    std::vector<InputEvent> queue_;
};
