/*
 * Collects input reports as InputEvent values in one queue, in the order they arrive. Every
 * reporting method fills in the fields its event type uses and goes through Push; nothing is
 * interpreted here. The consumer takes the whole queue at once and can put back what it did not
 * use.
 */
#include "platform/input/InputFeed.h"

#include <utility>

void InputFeed::KeyDown(KeyCode key) { Push({.type = InputEvent::Type::Key, .key = key, .down = true}); }

void InputFeed::KeyUp(KeyCode key) { Push({.type = InputEvent::Type::Key, .key = key, .down = false}); }

void InputFeed::MouseMove(float x, float y) { Push({.type = InputEvent::Type::MouseMove, .position = {x, y}}); }

void InputFeed::MouseButton(int button, bool down) {
    const KeyCode key = MouseButtonKey(button);
    // A button number that maps to no key is dropped here, so no event with KeyCode::None is
    // queued from this method.
    if (key != KeyCode::None) Push({.type = InputEvent::Type::Key, .key = key, .down = down});
}

void InputFeed::TouchBegin(int fingerId, float x, float y) {
    Push({.type = InputEvent::Type::TouchBegin, .fingerId = fingerId, .position = {x, y}});
}

void InputFeed::TouchMove(int fingerId, float x, float y) {
    Push({.type = InputEvent::Type::TouchMove, .fingerId = fingerId, .position = {x, y}});
}

void InputFeed::TouchEnd(int fingerId, float x, float y) {
    Push({.type = InputEvent::Type::TouchEnd, .fingerId = fingerId, .position = {x, y}});
}

void InputFeed::TouchCancel(int fingerId) { Push({.type = InputEvent::Type::TouchCancel, .fingerId = fingerId}); }

void InputFeed::ControllerConnected(std::string name) {
    Push({.type = InputEvent::Type::ControllerConnected, .name = std::move(name)});
}

void InputFeed::ControllerDisconnected(std::string name) {
    Push({.type = InputEvent::Type::ControllerDisconnected, .name = std::move(name)});
}

void InputFeed::ControllerAxis(GamepadAxis axis, float value) {
    Push({.type = InputEvent::Type::ControllerAxis, .axis = axis, .value = value});
}

void InputFeed::ControllerButton(int button, bool down) {
    const KeyCode key = JoystickButtonKey(button);
    // Controller buttons travel as key events too, with the same rule for numbers without a key.
    if (key != KeyCode::None) Push({.type = InputEvent::Type::Key, .key = key, .down = down});
}

void InputFeed::SetAcceleration(Vector3 acceleration) {
    Push({.type = InputEvent::Type::Acceleration, .acceleration = acceleration});
}

void InputFeed::FocusLost() { Push({.type = InputEvent::Type::FocusLost}); }

void InputFeed::Push(InputEvent event) { queue_.push_back(std::move(event)); }

// Hands over the batch and leaves an empty queue, so an event is delivered once; reports made
// afterwards start the next batch.
std::vector<InputEvent> InputFeed::TakeEvents() { return std::exchange(queue_, {}); }

void InputFeed::Requeue(std::vector<InputEvent> events) {
    // Returned events are older than those queued since, so they go in front: putting back a, b
    // while c waits gives a, b, c.
    events.insert(events.end(), std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_ = std::move(events);
}
