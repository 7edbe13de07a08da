#pragma once

// Every key, mouse button and controller button the game can ask about. The phone's back key
// arrives as Escape. Mouse and controller buttons are keys too, so one held/pressed/released state
// serves them all (GetMouseButton(n) reads Mouse0 + n, controller button n is JoystickButton0 + n).
enum class KeyCode : int {
    None = 0,

    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter,

    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, BackQuote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,

    // Left, right, middle, back, forward.
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,

    // The controller's buttons by number, in the Xbox-style layout of GamepadButton.
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,

    Count  // not a key: the number of codes
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
constexpr int kMouseButtonCount = 5;
constexpr int kJoystickButtonCount = 20;

// Mouse button n (0 left, 1 right, 2 middle, 3 back, 4 forward); None outside 0..4.
constexpr KeyCode MouseButtonKey(int n) {
    return n >= 0 && n < kMouseButtonCount ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + n)
                                           : KeyCode::None;
}

// Controller button n; None outside 0..19.
constexpr KeyCode JoystickButtonKey(int n) {
    return n >= 0 && n < kJoystickButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + n)
               : KeyCode::None;
}
