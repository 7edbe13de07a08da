/*
 * Answers the game's input questions by forwarding each call to the InputSystem that is current at
 * that moment. Key, mouse, touch and accelerometer reads go to its state, named axes and virtual
 * buttons to its axis table; no value is kept here. With no current system the two helpers return
 * null, and the calls fall back to a neutral result: false, 0, an empty list or a phone lying
 * flat.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace {
const InputState* State() {
    const InputSystem* system = InputSystem::current();
    return system ? &system->state() : nullptr;
}

const InputAxes* Axes() {
    const InputSystem* system = InputSystem::current();
    return system ? &system->axes() : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return State() && State()->GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State() && State()->GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State() && State()->GetKeyUp(key); }
bool Input::anyKey() { return State() && State()->anyKey(); }
bool Input::anyKeyDown() { return State() && State()->anyKeyDown(); }
bool Input::backKeyPressed() { return GetKeyDown(backKey); }

float Input::GetAxis(std::string_view name) { return Axes() ? Axes()->GetAxis(name) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { return Axes() ? Axes()->GetAxisRaw(name) : 0.0f; }
bool Input::GetButton(std::string_view name) { return Axes() && Axes()->GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Axes() && Axes()->GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Axes() && Axes()->GetButtonUp(name); }

std::vector<std::string> Input::GetJoystickNames() { return State() ? State()->joystickNames() : std::vector<std::string>{}; }

int Input::touchCount() { return State() ? static_cast<int>(State()->touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    // This check also guards the dereference below: with no system touchCount() is 0, so even
    // index 0 returns here. With two touches, 0 and 1 pass and 2 gives the default Touch.
    if (index < 0 || index >= touchCount()) return Touch{};
    return State()->touches()[static_cast<std::size_t>(index)];
}

Vector2 Input::mousePosition() { return State() ? State()->mousePosition() : Vector2::zero(); }
bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }

Vector3 Input::acceleration() { return State() ? State()->acceleration() : Vector3(0, 0, -1); }
