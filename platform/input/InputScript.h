#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/InputFeed.h"

// Timed input for tests and the autopilot: events scheduled by frame number and fed in a fixed
// order, so the same script gives the same input every run. Frame 0 is the first frame the
// script is fed for; events of one frame are fed in the order they were added.
//
//   script.Hold(KeyCode::W, 0, 60).HoldAxis(GamepadAxis::LeftStickX, -0.5f, 30, 45);
//   for (frame = 0; ...) { script.Feed(frame, input.feed()); input.BeginFrame(dt); runtime.Tick(dt); }
class InputScript {
public:
    InputScript& At(std::uint64_t frame, InputEvent event);

    InputScript& Press(std::uint64_t frame, KeyCode key);
    InputScript& Release(std::uint64_t frame, KeyCode key);
    // Down in frame `from`, up in frame `to`: held during frames from .. to − 1.
    InputScript& Hold(KeyCode key, std::uint64_t from, std::uint64_t to);
    // The controller axis reads value from frame `from` and is back at rest in frame `to`.
    InputScript& HoldAxis(GamepadAxis axis, float value, std::uint64_t from, std::uint64_t to);
    // A finger lands at position in frame `from` and lifts there in frame `to`.
    InputScript& HoldTouch(int fingerId, Vector2 position, std::uint64_t from, std::uint64_t to);
    InputScript& MoveTouch(std::uint64_t frame, int fingerId, Vector2 position);
    InputScript& MoveMouse(std::uint64_t frame, Vector2 position);
    InputScript& Tilt(std::uint64_t frame, Vector3 acceleration);
    InputScript& ConnectController(std::uint64_t frame, std::string name);

    // Queues the events of `frame` on feed.
    void Feed(std::uint64_t frame, InputFeed& feed) const;
    // One past the last frame with an event (0 for an empty script).
    std::uint64_t length() const;

private:
    std::multimap<std::uint64_t, InputEvent> events_;  // equal frames keep insertion order
};
