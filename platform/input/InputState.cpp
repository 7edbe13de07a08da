/*
 * Turns a list of events into the input of one frame. ApplyFrame clears the one-frame results,
 * then passes the events in order to helpers that share a Frame, the record of which keys and
 * fingers have changed. An event that would change a key or finger a second time is held back and
 * blocks that key or finger, so its later events queue up behind it. The caller must put the
 * returned events ahead of newer ones, or a release could overtake its press. Mouse moves add up
 * within the frame, while for axes and acceleration the last accepted value wins.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

// Book-keeping of one ApplyFrame: what changed already, and what waits for the next frame.
struct InputState::Frame {
    KeySet keyChanged;  // made its one change of the frame
    KeySet keyBlocked;  // has an event held back: its later events wait behind it
    // Fingers that landed or lifted this frame. Moves are not recorded, so a finger may land and
    // move, or move and lift, in one frame.
    std::vector<int> fingersChanged;
    std::vector<int> fingersBlocked;
    std::vector<InputEvent> heldBack;

    static bool Contains(const std::vector<int>& ids, int id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    void HoldBackKey(const InputEvent& event) {
        keyBlocked.set(static_cast<std::size_t>(event.key));
        heldBack.push_back(event);
    }
    void HoldBackTouch(const InputEvent& event) {
        if (!Contains(fingersBlocked, event.fingerId)) fingersBlocked.push_back(event.fingerId);
        heldBack.push_back(event);
    }
};

namespace {
bool Finished(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }
}  // namespace

bool InputState::Test(const KeySet& set, KeyCode key) {
    const int index = static_cast<int>(key);
    // Index 0 is None and never reads as held. The range check comes first because bitset::test
    // throws on a position outside the set.
    return index > 0 && index < kKeyCodeCount && set.test(static_cast<std::size_t>(index));
}

float InputState::gamepadAxis(GamepadAxis axis) const {
    const int index = static_cast<int>(axis);
    return index >= 0 && index < kGamepadAxisCount ? gamepadAxes_[static_cast<std::size_t>(index)] : 0.0f;
}

std::vector<InputEvent> InputState::ApplyFrame(const std::vector<InputEvent>& events) {
    down_.reset();
    up_.reset();
    mouseDelta_ = Vector2::zero();
    // Finished touches must go before the loop below, which would otherwise turn an Ended touch
    // back into a Stationary one.
    std::erase_if(touches_, Finished);
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }

    Frame frame;
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEvent::Type::Key:
                ApplyKey(frame, event);
                break;
            case InputEvent::Type::MouseMove:
                // Moves add up: from x = 10, events at 12 and 17 give a delta of 7.
                if (mouseKnown_) mouseDelta_ += event.position - mousePosition_;
                mousePosition_ = event.position;
                mouseKnown_ = true;
                break;
            case InputEvent::Type::TouchBegin:
            case InputEvent::Type::TouchMove:
            case InputEvent::Type::TouchEnd:
            case InputEvent::Type::TouchCancel:
                ApplyTouch(frame, event);
                break;
            case InputEvent::Type::ControllerConnected:
                joystickNames_.push_back(event.name);
                break;
            case InputEvent::Type::ControllerDisconnected: {
                const auto it = std::find(joystickNames_.begin(), joystickNames_.end(), event.name);
                // An unknown name changes nothing. When two controllers share a name, one entry is
                // removed per event.
                if (it == joystickNames_.end()) break;
                joystickNames_.erase(it);
                // Connected pads are merged, so whatever was held on the one that left lets go.
                ReleaseKeys(frame, KeyCode::JoystickButton0, KeyCode::JoystickButton19);
                ResetControllerAxes();
                break;
            }
            case InputEvent::Type::ControllerAxis:
                ApplyControllerAxis(event.axis, event.value);
                break;
            case InputEvent::Type::Acceleration:
                // A reading with one bad component is dropped whole and the previous one stays.
                if (std::isfinite(event.acceleration.x) && std::isfinite(event.acceleration.y) &&
                    std::isfinite(event.acceleration.z))
                    acceleration_ = event.acceleration;
                break;
            case InputEvent::Type::FocusLost:
                // The range starts after None and also covers the mouse and controller buttons.
                ReleaseKeys(frame, static_cast<KeyCode>(1), static_cast<KeyCode>(kKeyCodeCount - 1));
                CancelTouches(frame);
                ResetControllerAxes();
                break;
        }
    }
    return std::move(frame.heldBack);
}

void InputState::ApplyKey(Frame& frame, const InputEvent& event) {
    const int index = static_cast<int>(event.key);
    if (index <= 0 || index >= kKeyCodeCount) return;
    const auto bit = static_cast<std::size_t>(index);
    // This test must come before the comparison with held_. For down, up, down in one frame, the
    // first down applies and the up waits; the second down matches held_ and would be lost if it
    // did not wait too. The key then reads down, up and down over three frames.
    if (frame.keyBlocked.test(bit)) return frame.HoldBackKey(event);
    if (held_.test(bit) == event.down) return;  // auto-repeat, or the release of a key not held
    if (frame.keyChanged.test(bit)) return frame.HoldBackKey(event);
    held_.set(bit, event.down);
    (event.down ? down_ : up_).set(bit);
    frame.keyChanged.set(bit);
}

void InputState::ApplyTouch(Frame& frame, const InputEvent& event) {
    const int id = event.fingerId;
    if (Frame::Contains(frame.fingersBlocked, id)) return frame.HoldBackTouch(event);
    Touch* touch = FindTouch(id);
    // A touch that lifted this frame is still in the list until the next ApplyFrame, so being
    // found does not mean the finger is down.
    const bool live = touch && !Finished(*touch);

    switch (event.type) {
        case InputEvent::Type::TouchBegin:
            if (!touch) {
                touches_.push_back({id, event.position, Vector2::zero(), TouchPhase::Began});
                frame.fingersChanged.push_back(id);
            } else if (!live) {
                // Adding it now would put two touches with the same id in the list, and FindTouch
                // returns the first.
                frame.HoldBackTouch(event);  // lifted this frame: it lands again next frame
            }
            break;  // a second begin for a finger already down changes nothing
        case InputEvent::Type::TouchMove:
            if (!live || event.position == touch->position) break;
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // A touch that landed this frame stays Began even if it moves, so the landing is not
            // hidden.
            if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::TouchEnd:
        case InputEvent::Type::TouchCancel:
            if (!live) break;
            // The finger landed this frame, so its lift waits and Began can be seen first.
            if (Frame::Contains(frame.fingersChanged, id)) return frame.HoldBackTouch(event);
            if (event.type == InputEvent::Type::TouchEnd) {
                // The lift may carry a last movement, which is added to the frame's moves. A
                // cancel leaves the position as it was.
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                touch->phase = TouchPhase::Ended;
            } else {
                touch->phase = TouchPhase::Canceled;
            }
            frame.fingersChanged.push_back(id);
            break;
        default:
            break;
    }
}

void InputState::ApplyControllerAxis(GamepadAxis axis, float value) {
    const int index = static_cast<int>(axis);
    if (index < 0 || index >= kGamepadAxisCount) return;
    // std::clamp would let a NaN through. An infinite value also becomes rest, not full
    // deflection.
    if (!std::isfinite(value)) value = 0;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    gamepadAxes_[static_cast<std::size_t>(index)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

// Goes through ApplyKey so that the one-change rule still holds: a key pressed earlier in this
// frame stays down now and is released in the next.
void InputState::ReleaseKeys(Frame& frame, KeyCode first, KeyCode last) {
    for (int index = static_cast<int>(first); index <= static_cast<int>(last); ++index) {
        const auto bit = static_cast<std::size_t>(index);
        // A key with events waiting gets its release after them, so it cannot stay held.
        if (held_.test(bit) || frame.keyBlocked.test(bit))
            ApplyKey(frame, {.type = InputEvent::Type::Key, .key = static_cast<KeyCode>(index), .down = false});
    }
}

void InputState::CancelTouches(Frame& frame) {
    // Blocked fingers are included because a landing may be among their waiting events; the cancel
    // then queues behind it. The ids are gathered first because ApplyTouch can add to
    // fingersBlocked while the cancels run.
    std::vector<int> ids = frame.fingersBlocked;
    for (const Touch& touch : touches_)
        if (!Finished(touch) && !Frame::Contains(ids, touch.fingerId)) ids.push_back(touch.fingerId);
    for (int id : ids) ApplyTouch(frame, {.type = InputEvent::Type::TouchCancel, .fingerId = id});
}

void InputState::ResetControllerAxes() { gamepadAxes_.fill(0.0f); }

// The pointer refers into touches_ and is valid only until that vector grows or shrinks.
Touch* InputState::FindTouch(int fingerId) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}
