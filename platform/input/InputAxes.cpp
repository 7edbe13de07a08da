/*
 * Turns the frame's raw input state into named axis and button readings. A table of entries is
 * built once, and Update then recomputes each entry's value, raw value and button flags from the
 * input state; the getters only read those stored results, so they change only when Update runs.
 * Several entries may carry one name: axis queries pick the reading furthest from 0, button
 * queries accept any entry that matches. Key entries also keep a ramp from frame to frame, while
 * mouse and controller readings are computed afresh.
 */
#include "platform/input/InputAxes.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace {
// Digital keys as axes: full travel in a third of a second, snapping through 0 on reversal.
InputAxis KeyAxis(std::string name, KeyCode negative, KeyCode positive, KeyCode altNegative, KeyCode altPositive) {
    // At 60 frames per second a rate of 3 moves the ramp 3 / 60 = 0.05 a frame, so full travel
    // takes 20 frames each way.
    return {.name = std::move(name),
            .negativeKey = negative,
            .positiveKey = positive,
            .altNegativeKey = altNegative,
            .altPositiveKey = altPositive,
            .gravity = 3,
            .sensitivity = 3,
            .dead = 0.001f,
            .snap = true};
}

// A virtual button: reads 1 the frame its key goes down and 0 the frame it comes up.
InputAxis Button(std::string name, KeyCode key, KeyCode altKey = KeyCode::None) {
    // A rate of 1000 per second covers the whole 0..1 range in any frame of 1 ms or longer, so
    // there is no visible ramp. No negative keys are set, so the value stays within 0..1.
    return {.name = std::move(name),
            .positiveKey = key,
            .altPositiveKey = altKey,
            .gravity = 1000,
            .sensitivity = 1000,
            .dead = 0.001f};
}

InputAxis Mouse(std::string name, int mouseAxis) {
    // With a factor of 0.1, a movement of 50 pixels in one frame reads 5; the result is not
    // limited to −1..1.
    return {.name = std::move(name), .source = InputAxis::Source::MouseMovement, .sensitivity = 0.1f, .mouseAxis = mouseAxis};
}

// Sticks rest a little off centre: 0.19 keeps a worn stick from steering on its own.
InputAxis Stick(std::string name, GamepadAxis axis, float dead = 0.19f, bool invert = false) {
    // Sensitivity keeps its default of 1, so a fully pushed stick reads exactly 1 after the dead
    // zone is rescaled.
    return {.name = std::move(name),
            .source = InputAxis::Source::Controller,
            .dead = dead,
            .invert = invert,
            .controllerAxis = axis};
}

InputAxis Trigger(std::string name, GamepadAxis axis, bool invert = false) { return Stick(std::move(name), axis, 0.05f, invert); }

bool Held(const InputState& state, KeyCode a, KeyCode b) { return state.GetKey(a) || state.GetKey(b); }
}  // namespace

InputAxes InputAxes::Defaults() {
    InputAxes table;
    using K = KeyCode;
    using G = GamepadAxis;
    table.Add(KeyAxis("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D));
    table.Add(KeyAxis("Vertical", K::DownArrow, K::UpArrow, K::S, K::W));
    table.Add(Button("Fire1", K::LeftControl, K::Mouse0));
    table.Add(Button("Fire2", K::LeftAlt, K::Mouse1));
    table.Add(Button("Fire3", K::LeftShift, K::Mouse2));
    table.Add(Button("Jump", K::Space));
    table.Add(Mouse("Mouse X", 0));
    table.Add(Mouse("Mouse Y", 1));
    table.Add(Button("Submit", K::Return, K::KeypadEnter));
    // An entry holds two positive keys at most, so the third key for "Submit" needs a second entry
    // of the same name.
    table.Add(Button("Submit", JoystickButtonKey(GamepadButton::A)));
    table.Add(Button("Cancel", K::Escape, JoystickButtonKey(GamepadButton::B)));

    // The controller. "Horizontal" and "Vertical" also read the left stick.
    table.Add(Stick("Horizontal", G::LeftStickX));
    table.Add(Stick("Vertical", G::LeftStickY));
    table.Add(Stick("LeftAnalogHorizontal", G::LeftStickX));
    table.Add(Stick("LeftAnalogVertical", G::LeftStickY));
    table.Add(Stick("RightAnalogHorizontal", G::RightStickX));
    table.Add(Stick("RightAnalogVertical", G::RightStickY));
    // With a dead zone of 0 the d-pad reading passes through unchanged.
    table.Add(Stick("DPadHorizontal", G::DPadX, 0));
    table.Add(Stick("DPadVertical", G::DPadY, 0));
    table.Add(Trigger("RT", G::RightTrigger));
    table.Add(Trigger("LT", G::LeftTrigger));
    // Both triggers on one axis: RT positive, LT negative (the one pulled further wins).
    table.Add(Trigger("Triggers", G::RightTrigger));
    // Example: RT at 0.3 reads 0.25 / 0.95 = 0.26 and LT at 0.8 reads −0.75 / 0.95 = −0.79, so
    // "Triggers" gives −0.79. On equal pulls RT wins, because its entry comes first.
    table.Add(Trigger("Triggers", G::LeftTrigger, true));

    table.Add(Button("A", JoystickButtonKey(GamepadButton::A)));
    table.Add(Button("B", JoystickButtonKey(GamepadButton::B)));
    table.Add(Button("X", JoystickButtonKey(GamepadButton::X)));
    table.Add(Button("Y", JoystickButtonKey(GamepadButton::Y)));
    table.Add(Button("LB", JoystickButtonKey(GamepadButton::LB)));
    table.Add(Button("RB", JoystickButtonKey(GamepadButton::RB)));
    table.Add(Button("Back", JoystickButtonKey(GamepadButton::Back)));
    table.Add(Button("Start", JoystickButtonKey(GamepadButton::Start)));
    table.Add(Button("LeftAnalogueClick", JoystickButtonKey(GamepadButton::LeftStickClick)));
    table.Add(Button("RightAnalogueClick", JoystickButtonKey(GamepadButton::RightStickClick)));
    return table;
}

// Appends without looking for the name: a repeated name adds a source and does not replace the
// earlier entry.
void InputAxes::Add(InputAxis axis) { entries_.push_back({.axis = std::move(axis)}); }

bool InputAxes::Has(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.axis.name == name) return true;
    return false;
}

void InputAxes::Update(const InputState& state, float delta) {
    for (Entry& e : entries_) {
        const InputAxis& a = e.axis;
        const float sign = a.invert ? -1.0f : 1.0f;
        // The button flags are set for every source and look at positive keys only, so holding the
        // left arrow does not make "Horizontal" a held button.
        e.held = Held(state, a.positiveKey, a.altPositiveKey);
        // Each key counts by itself: pressing the second key while the first is held reports down
        // again.
        e.down = state.GetKeyDown(a.positiveKey) || state.GetKeyDown(a.altPositiveKey);
        e.up = state.GetKeyUp(a.positiveKey) || state.GetKeyUp(a.altPositiveKey);

        switch (a.source) {
            case InputAxis::Source::Keys: {
                // Opposite keys held together cancel to 0, and the ramp then falls back at the
                // gravity rate.
                const float target = (e.held ? 1.0f : 0.0f) - (Held(state, a.negativeKey, a.altNegativeKey) ? 1.0f : 0.0f);
                if (target != 0) {
                    // A negative product means the ramp is on the other side. From 0.6 with target
                    // −1 it restarts at 0, and the same frame's step takes it to −0.05 at 60
                    // frames per second.
                    if (a.snap && e.ramp * target < 0) e.ramp = 0;
                    e.ramp = MathUtil::MoveTowards(e.ramp, target, a.sensitivity * delta);
                } else {
                    e.ramp = MathUtil::MoveTowards(e.ramp, 0, a.gravity * delta);
                }
                // Only the reported value is cut to 0; the ramp itself is kept, so small steps can
                // still add up and leave the dead zone.
                e.value = std::fabs(e.ramp) < a.dead ? 0.0f : e.ramp * sign;
                e.raw = target * sign;
                break;
            }
            case InputAxis::Source::MouseMovement: {
                const Vector2 d = state.mouseDelta();
                // Not multiplied by delta: the movement is already the amount for this frame.
                const float v = (a.mouseAxis == 0 ? d.x : d.y) * a.sensitivity;
                e.value = e.raw = std::fabs(v) < a.dead ? 0.0f : v * sign;
                break;
            }
            case InputAxis::Source::Controller: {
                const float v = state.gamepadAxis(a.controllerAxis);
                // Example with a dead zone of 0.19: a stick at −0.6 lies 0.41 beyond it and reads
                // −0.41 / 0.81 = −0.51.
                const float beyond = std::fabs(v) - a.dead;
                // Rescaled so the reading starts at 0 at the dead zone's edge instead of jumping.
                const float out = beyond <= 0 || a.dead >= 1 ? 0.0f : std::copysign(beyond / (1 - a.dead), v);
                e.value = e.raw = out * a.sensitivity * sign;
                break;
            }
        }
    }
}

template <class Read>
float InputAxes::Strongest(std::string_view name, Read read) const {
    bool found = false;
    float best = 0;
    for (const Entry& e : entries_) {
        if (e.axis.name != name) continue;
        found = true;
        const float v = read(e);
        // Compares sizes but keeps the sign: −1 from the keyboard beats 0.5 from the stick. The
        // strict test leaves ties to the earlier entry.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    if (!found) ReportUnknown(name);
    return best;
}

template <class Read>
bool InputAxes::Any(std::string_view name, Read read) const {
    bool found = false;
    for (const Entry& e : entries_) {
        if (e.axis.name != name) continue;
        found = true;
        // Stops at the first match; the unknown-name report is reached only after the whole table
        // has been searched.
        if (read(e)) return true;
    }
    if (!found) ReportUnknown(name);
    return false;
}

float InputAxes::GetAxis(std::string_view name) const {
    return Strongest(name, [](const Entry& e) { return e.value; });
}

float InputAxes::GetAxisRaw(std::string_view name) const {
    return Strongest(name, [](const Entry& e) { return e.raw; });
}

bool InputAxes::GetButton(std::string_view name) const {
    return Any(name, [](const Entry& e) { return e.held; });
}

bool InputAxes::GetButtonDown(std::string_view name) const {
    return Any(name, [](const Entry& e) { return e.down; });
}

bool InputAxes::GetButtonUp(std::string_view name) const {
    return Any(name, [](const Entry& e) { return e.up; });
}

void InputAxes::ReportUnknown(std::string_view name) const {
    // emplace reports true only when the name is new to the set, which limits the log to one line
    // per name even if it is queried every frame.
    if (reportedUnknown_.emplace(name).second) Log::Error("Input axis \"" + std::string(name) + "\" is not set up");
}
