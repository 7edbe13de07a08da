/*
 * Builds a timetable of input events and plays it back one frame at a time. Each helper adds its
 * events through At, which returns the script so that calls can be chained. Feed copies a frame's
 * events to the queue and leaves the script unchanged, so it can be replayed.
 */
#include "platform/input/InputScript.h"

#include <utility>

using Type = InputEvent::Type;

InputScript& InputScript::At(std::uint64_t frame, InputEvent event) {
    events_.emplace(frame, std::move(event));
    return *this;
}

InputScript& InputScript::Press(std::uint64_t frame, KeyCode key) {
    return At(frame, {.type = Type::Key, .key = key, .down = true});
}

InputScript& InputScript::Release(std::uint64_t frame, KeyCode key) {
    return At(frame, {.type = Type::Key, .key = key, .down = false});
}

// With from equal to to, both events are fed in one frame: Hold(W, 5, 5) reads down in frame 5 and
// up in frame 6, because InputState holds the release back.
InputScript& InputScript::Hold(KeyCode key, std::uint64_t from, std::uint64_t to) {
    return Press(from, key).Release(to, key);
}

InputScript& InputScript::HoldAxis(GamepadAxis axis, float value, std::uint64_t from, std::uint64_t to) {
    // Where two spans of one axis meet in a frame, the event added last wins, so add the earlier
    // span first.
    At(from, {.type = Type::ControllerAxis, .axis = axis, .value = value});
    return At(to, {.type = Type::ControllerAxis, .axis = axis, .value = 0});
}

InputScript& InputScript::HoldTouch(int fingerId, Vector2 position, std::uint64_t from, std::uint64_t to) {
    At(from, {.type = Type::TouchBegin, .fingerId = fingerId, .position = position});
    return At(to, {.type = Type::TouchEnd, .fingerId = fingerId, .position = position});
}

InputScript& InputScript::MoveTouch(std::uint64_t frame, int fingerId, Vector2 position) {
    return At(frame, {.type = Type::TouchMove, .fingerId = fingerId, .position = position});
}

InputScript& InputScript::MoveMouse(std::uint64_t frame, Vector2 position) {
    return At(frame, {.type = Type::MouseMove, .position = position});
}

InputScript& InputScript::Tilt(std::uint64_t frame, Vector3 acceleration) {
    return At(frame, {.type = Type::Acceleration, .acceleration = acceleration});
}

InputScript& InputScript::ConnectController(std::uint64_t frame, std::string name) {
    return At(frame, {.type = Type::ControllerConnected, .name = std::move(name)});
}

void InputScript::Feed(std::uint64_t frame, InputFeed& feed) const {
    const auto [first, last] = events_.equal_range(frame);
    for (auto it = first; it != last; ++it) feed.Push(it->second);
}

// The map is sorted by frame, so a last event in frame 45 gives 46.
std::uint64_t InputScript::length() const { return events_.empty() ? 0 : events_.rbegin()->first + 1; }
