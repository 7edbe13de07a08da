#pragma once
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

// The input of one frame: which keys are held, which went down or up, the mouse, the touches, the
// controller and the accelerometer. ApplyFrame moves it to the next frame.
//
// "This frame" rules (load-bearing: the game's one-shot actions rely on them):
// - An event queued before the frame's ApplyFrame shows in that frame, from its first physics
//   step to its last late update; GetKeyDown / GetKeyUp are true for exactly that one frame (so
//   in each of its physics steps, and in none when the frame runs no step: one-shot actions
//   belong in Update).
// - A key changes at most once per frame. A press and a release queued for the same frame give
//   down (and held) this frame and up the next, so a quick tap is never lost; any later event for
//   that key waits behind it, in order.
// - Touches follow the same rule: a touch that lands and lifts within one frame reads Began this
//   frame and Ended the next. A touch reads Ended or Canceled for one frame, then is gone.
class InputState {
public:
    bool GetKey(KeyCode key) const { return Test(held_, key); }
    bool GetKeyDown(KeyCode key) const { return Test(down_, key); }
    bool GetKeyUp(KeyCode key) const { return Test(up_, key); }
    // Any key, mouse button or controller button held / pressed this frame.
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }

    // Pixels from the bottom-left corner, y up; movement in pixels since the previous frame (the
    // first position ever reported counts as no movement).
    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseDelta() const { return mouseDelta_; }

    // In the order the fingers landed.
    const std::vector<Touch>& touches() const { return touches_; }

    float gamepadAxis(GamepadAxis axis) const;
    // Names of the connected controllers, in connection order.
    const std::vector<std::string>& joystickNames() const { return joystickNames_; }

    // In g: a phone lying flat face up reads (0, 0, −1); rolled to the right x grows towards 1.
    Vector3 acceleration() const { return acceleration_; }
    void SetAcceleration(Vector3 acceleration) { acceleration_ = acceleration; }

    // Starts the next frame: clears the one-frame flags, drops finished touches and applies the
    // events in order. Returns the events held back for the next frame (see the rules above).
    std::vector<InputEvent> ApplyFrame(const std::vector<InputEvent>& events);

private:
    using KeySet = std::bitset<kKeyCodeCount>;
    struct Frame;

    static bool Test(const KeySet& set, KeyCode key);
    void ApplyKey(Frame& frame, const InputEvent& event);
    void ApplyTouch(Frame& frame, const InputEvent& event);
    void ApplyControllerAxis(GamepadAxis axis, float value);
    // Releases the held keys in [first, last] as if their key-up events had arrived now.
    void ReleaseKeys(Frame& frame, KeyCode first, KeyCode last);
    void CancelTouches(Frame& frame);
    void ResetControllerAxes();
    Touch* FindTouch(int fingerId);

    KeySet held_;  // held at the end of the frame's events
    KeySet down_;  // went down this frame
    KeySet up_;    // went up this frame
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    bool mouseKnown_ = false;  // a position has been reported
    std::vector<Touch> touches_;
    std::array<float, kGamepadAxisCount> gamepadAxes_{};  // see GamepadAxis for ranges
    std::vector<std::string> joystickNames_;
    Vector3 acceleration_{0, 0, -1};
};
