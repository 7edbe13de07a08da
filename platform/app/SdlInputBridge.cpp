/*
 * Translates SDL events into the game's input along two paths: the feed receives keys, mouse,
 * touches and controllers, while the UI receives text, editing keys and pointer events. Handle
 * sorts the events by type, and the handlers convert codes and positions before passing them on.
 * Positions are in drawable pixels, with y growing downwards for the UI and upwards for the feed.
 * The maps of fingers and pads and the set of pressed pointers tie later events to earlier ones,
 * and losing focus cancels what is still held.
 */
#include "platform/app/SdlInputBridge.h"

#include "platform/app/WindowedBackend.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputFeed.h"

namespace {
constexpr int kMousePointer = -1;  // the widgets' id for the mouse; fingers count from 0

// Fits only runs that are consecutive in both numberings: SDL_SCANCODE_C lies 2 after A, so it
// becomes the code 2 after KeyCode::A.
KeyCode Offset(KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); }

// By position on the keyboard, so WASD stays where it is on every layout.
KeyCode KeyFor(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Offset(KeyCode::A, code - SDL_SCANCODE_A);
    // SDL counts 1..9 then 0, along the row.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, code - SDL_SCANCODE_1);
    // The keypad is ordered like the number row, with 0 after 9, so its 0 is also left to the
    // switch.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return Offset(KeyCode::Keypad1, code - SDL_SCANCODE_KP_1);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, code - SDL_SCANCODE_F1);
    switch (code) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

// SDL numbers buttons 1 left, 2 middle, 3 right, 4 and 5 back and forward; -1 for the rest.
int MouseButtonFor(Uint8 button) {
    // Subtracting 1 would not do, because the orders differ: SDL's right button is 3 and becomes
    // 1, while its middle button is 2 and stays 2.
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// The d-pad buttons are absent because ControllerButton turns them into axes before asking here. A
// result of -1 tells the caller to drop the event.
int PadButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RB;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStickClick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStickClick;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        default: return -1;
    }
}
}  // namespace

SdlInputBridge::SdlInputBridge(WindowedBackend& window, InputFeed& feed, SceneManager& scenes)
    : window_(window), feed_(feed), scenes_(scenes) {
    // Without controller support the keyboard and mouse still work; nothing to report.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The handler captures this, so it must not outlive the bridge; the destructor removes it,
    // which also means the window has to live longer than the bridge.
    window_.SetEventHandler([this](const SDL_Event& event) { Handle(event); });
}

SdlInputBridge::~SdlInputBridge() {
    // Events stop first, so none can reach a pad that is being closed, and the controllers are
    // closed before their subsystem is shut down.
    window_.SetEventHandler(nullptr);
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputBridge::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key); break;
        case SDL_TEXTINPUT: ui_.TextInput(event.text.text); break;
        case SDL_MOUSEMOTION: MouseMotion(event.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButton(event.button); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: Finger(event.tfinger); break;
        case SDL_CONTROLLERDEVICEADDED: ControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: ControllerButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: ControllerAxis(event.caxis); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusLost();
            break;
        default: break;
    }
}

// A key can go both ways: Backspace edits text in the UI and is also a key press for the feed.
// Only presses edit text; releases go to the feed alone.
void SdlInputBridge::Key(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN;
    if (down) {
        // Held keys repeat for text editing only; the input layer wants the press once.
        if (event.keysym.scancode == SDL_SCANCODE_BACKSPACE) ui_.KeyInput(EditKey::Backspace);
        // Unlike Backspace, Enter ignores repeats, so holding it confirms once.
        if (!event.repeat && (event.keysym.scancode == SDL_SCANCODE_RETURN || event.keysym.scancode == SDL_SCANCODE_KP_ENTER))
            ui_.KeyInput(EditKey::Enter);
    }
    // This check comes after the editing keys, since repeated Backspace has to get past it to the
    // UI.
    if (event.repeat) return;
    const KeyCode key = KeyFor(event.keysym.scancode);
    if (key == KeyCode::None) return;
    if (down)
        feed_.KeyDown(key);
    else
        feed_.KeyUp(key);
}

void SdlInputBridge::MouseMotion(const SDL_MouseMotionEvent& event) {
    const Vector2 at = FromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    // The feed measures y from the bottom: in a picture 1080 pixels high, a pointer 100 below the
    // top is reported at 980.
    feed_.MouseMove(at.x, static_cast<float>(window_.drawableHeight()) - at.y);
    // SDL can also report a finger as a mouse. The UI gets that finger from Finger, so passing on
    // the imitation would give it a second pointer for the same touch; the feed's mouse position
    // follows it all the same.
    if (event.which != SDL_TOUCH_MOUSEID) Pointer(PointerEvent::Type::Move, kMousePointer, at);
}

void SdlInputBridge::MouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 at = FromWindow(static_cast<float>(event.x), static_cast<float>(event.y));
    // The position goes first, so the feed sees the button change at the place where it happened,
    // even if no motion event came before it.
    feed_.MouseMove(at.x, static_cast<float>(window_.drawableHeight()) - at.y);
    const int button = MouseButtonFor(event.button);
    if (button < 0) return;
    feed_.MouseButton(button, down);
    // The UI hears of the left button only; the other known buttons reach just the feed.
    if (button == 0 && event.which != SDL_TOUCH_MOUSEID)
        Pointer(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, kMousePointer, at);
}

// Gives each touch a small id of our own for as long as it lasts. SDL's finger ids are unique only
// within one touch device, so the key pairs them with the device.
void SdlInputBridge::Finger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already delivered as itself
    const auto key = std::make_pair(event.touchId, event.fingerId);
    const Vector2 at = FromNormalized(event.x, event.y);
    const float inputY = static_cast<float>(window_.drawableHeight()) - at.y;
    if (event.type == SDL_FINGERDOWN) {
        // A second landing of a finger already held is ignored, so it keeps its id.
        if (fingers_.count(key)) return;
        std::set<int> taken;
        for (const auto& [sdl, ours] : fingers_) taken.insert(ours);
        // Takes the smallest free id: with 0 and 2 held, the next finger gets 1. Ids are thus
        // reused after release and stay below the number of fingers that have been down together.
        int id = 0;
        while (taken.count(id)) ++id;
        fingers_[key] = id;
        feed_.TouchBegin(id, at.x, inputY);
        Pointer(PointerEvent::Type::Down, id, at);
        return;
    }
    const auto found = fingers_.find(key);
    if (found == fingers_.end()) return;  // landed before we were listening
    const int id = found->second;
    if (event.type == SDL_FINGERMOTION) {
        feed_.TouchMove(id, at.x, inputY);
        Pointer(PointerEvent::Type::Move, id, at);
    } else {
        // Erasing invalidates found, which is why the id was copied beforehand. From here on the
        // id is free for the next finger.
        fingers_.erase(found);
        feed_.TouchEnd(id, at.x, inputY);
        Pointer(PointerEvent::Type::Up, id, at);
    }
}

// The event for a new device carries a device index, while the later events carry an instance id.
// The index can change as devices come and go, so pads are stored under the instance id.
void SdlInputBridge::ControllerAdded(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.count(id)) return;  // already open (attached at start and reported again)
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const char* name = SDL_GameControllerName(controller);
    Pad& pad = pads_[id];
    pad.controller = controller;
    // SDL may know no name for the controller. The chosen one is kept with the pad so that its
    // removal is reported under the same name as its arrival.
    pad.name = name ? name : "Controller";
    feed_.ControllerConnected(pad.name);
}

void SdlInputBridge::ControllerRemoved(SDL_JoystickID id) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) return;
    SDL_GameControllerClose(found->second.controller);
    feed_.ControllerDisconnected(found->second.name);
    // The entry goes last, because the calls above still use its controller and name.
    pads_.erase(found);
}

void SdlInputBridge::ControllerButton(const SDL_ControllerButtonEvent& event) {
    const auto found = pads_.find(event.which);
    // Events from a device that was not opened here are dropped.
    if (found == pads_.end()) return;
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    Pad& pad = found->second;
    bool* dpad = nullptr;
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad = &pad.up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad = &pad.down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad = &pad.left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad = &pad.right; break;
        default: break;
    }
    if (dpad) {
        // The layout's d-pad is a pair of axes, up and right positive.
        *dpad = down;
        // The axis is worked out from both of its directions: with up and down held it is 1 - 1 =
        // 0, and releasing down brings it back to 1.
        const bool vertical = dpad == &pad.up || dpad == &pad.down;
        if (vertical)
            feed_.ControllerAxis(GamepadAxis::DPadY, static_cast<float>(pad.up) - static_cast<float>(pad.down));
        else
            feed_.ControllerAxis(GamepadAxis::DPadX, static_cast<float>(pad.right) - static_cast<float>(pad.left));
        return;
    }
    const int button = PadButtonFor(event.button);
    // A button without a counterpart has -1 and goes no further.
    if (button >= 0) feed_.ControllerButton(button, down);
}

void SdlInputBridge::ControllerAxis(const SDL_ControllerAxisEvent& event) {
    if (!pads_.count(event.which)) return;
    // SDL's axis values are 16-bit integers, so 16384 becomes about 0.5. Triggers run from 0 to
    // 32767 and so give 0 to 1.
    const float value = static_cast<float>(event.value) / 32767.0f;  // the feed clamps -32768 to -1
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: feed_.ControllerAxis(GamepadAxis::LeftStickX, value); break;
        // The sign is turned so that up is positive: a stick pushed fully up reports about -32767
        // and arrives as 1.
        case SDL_CONTROLLER_AXIS_LEFTY: feed_.ControllerAxis(GamepadAxis::LeftStickY, -value); break;  // SDL: down positive
        case SDL_CONTROLLER_AXIS_RIGHTX: feed_.ControllerAxis(GamepadAxis::RightStickX, value); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: feed_.ControllerAxis(GamepadAxis::RightStickY, -value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: feed_.ControllerAxis(GamepadAxis::LeftTrigger, value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: feed_.ControllerAxis(GamepadAxis::RightTrigger, value); break;
        default: break;
    }
}

void SdlInputBridge::FocusLost() {
    feed_.FocusLost();
    // Their releases will never arrive: let the widgets drop the presses without a click.
    const std::set<int> held = pointersDown_;
    // The loop runs over a copy because Pointer erases each id from pointersDown_, which would
    // invalidate the iterator of a loop over the set itself.
    for (int id : held) Pointer(PointerEvent::Type::Cancel, id, {0, 0});
    // Later motion or release events of these fingers find no entry and are ignored; a finger
    // counts again only once it lands anew.
    fingers_.clear();
    // A direction left marked as held would cancel out the opposite one at its next press, giving
    // 0 instead of 1 or -1.
    for (auto& [id, pad] : pads_) pad.up = pad.down = pad.left = pad.right = false;
}

// Scales window units to drawable pixels: with a window 1280 wide and a picture 2560 wide, x = 100
// becomes 200. A window size of zero leaves the coordinate unscaled rather than dividing by zero.
Vector2 SdlInputBridge::FromWindow(float x, float y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.window(), &windowWidth, &windowHeight);
    // On high-density screens the picture has more pixels than the window has units.
    const float sx = windowWidth > 0 ? static_cast<float>(window_.drawableWidth()) / static_cast<float>(windowWidth) : 1;
    const float sy = windowHeight > 0 ? static_cast<float>(window_.drawableHeight()) / static_cast<float>(windowHeight) : 1;
    return {x * sx, y * sy};
}

// SDL gives finger positions as fractions of the window, so x = 0.5 in a picture 1920 wide is 960.
Vector2 SdlInputBridge::FromNormalized(float x, float y) const {
    return {x * static_cast<float>(window_.drawableWidth()), y * static_cast<float>(window_.drawableHeight())};
}

// The single way to the UI for mouse and fingers alike, so pointersDown_ holds exactly the
// pointers whose press has not yet ended in an Up or Cancel. Moves leave the set alone and are
// sent even with nothing pressed.
void SdlInputBridge::Pointer(PointerEvent::Type type, int id, Vector2 at) {
    if (type == PointerEvent::Type::Down)
        pointersDown_.insert(id);
    else if (type == PointerEvent::Type::Up || type == PointerEvent::Type::Cancel)
        pointersDown_.erase(id);
    // The size is refreshed before each event, so a position is judged against the picture it was
    // computed for even after a resize.
    ui_.SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
    ui_.Pointer(scenes_, {type, id, at});
}
