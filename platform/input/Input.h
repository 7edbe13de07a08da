#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

// Game code's view of the player's input this frame (the current InputSystem's state). Every
// value holds still for the whole frame; "Down" and "Up" are true in the one frame the key or
// button changed (see InputState.h for the exact rules). Without an input system nothing is
// pressed and the phone lies flat.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Any key, mouse button or controller button held / pressed this frame.
    static bool anyKey();
    static bool anyKeyDown();
    // Escape, which is also the phone's back key, pressed this frame.
    static constexpr KeyCode backKey = KeyCode::Escape;
    static bool backKeyPressed();

    // Named axes of the axis table (InputAxes::Defaults): smoothed, and raw (key axes −1, 0, 1).
    // An unknown name reads 0 and is logged once.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    // Named virtual buttons ("Jump", "Fire1", "Submit", "Cancel", "A", "Start", ...).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static std::vector<std::string> GetJoystickNames();

    static int touchCount();
    // Touch i in the order the fingers landed; outside 0..touchCount−1 a touch with fingerId −1
    // and phase Canceled.
    static Touch GetTouch(int index);

    // Pixels from the bottom-left corner of the screen, y up.
    static Vector2 mousePosition();
    // Button 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The accelerometer in g along the device's axes: lying flat face up (0, 0, −1); rolled to
    // the right x > 0, to the left x < 0. Emulated on the desktop (InputSystem::SetTiltEmulation).
    static Vector3 acceleration();
};
