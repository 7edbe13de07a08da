/*
 * Holds one line of text edited only at its end: typing appends and Backspace removes the last
 * character. Both setters and the edit handlers meet in Apply, which limits, stores, redraws and
 * then notifies. Focus decides whether input is accepted, and Update blinks the caret meanwhile.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICallbacks.h"
#include "platform/ui/Utf8.h"

namespace {
constexpr float kCaretBlinkSeconds = 0.53f;  // each of the caret's on and off phases
}

void InputField::SetText(const std::string& text) { Apply(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::Apply(const std::string& text, bool notify) {
    std::string limited = characterLimit > 0 ? utf8::Truncate(text, characterLimit) : text;
    // Compared after truncation, so typing into a full field tells listeners nothing.
    const bool changed = limited != text_;
    text_ = std::move(limited);
    UpdateVisuals();
    if (changed && notify) InvokeAll(onValueChanged, text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    // Restarts the blink in its visible phase.
    caretClock_ = 0;
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    // Makes onEndEdit fire once per focus, even when a deselect follows Enter.
    if (!focused_) return;
    focused_ = false;
    UpdateVisuals();
    InvokeAll(onEndEdit, text_);
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& typed) {
    if (!focused_) return;
    // One line: control characters (newlines, tabs) are dropped.
    std::string accepted;
    for (char32_t c : utf8::Decode(typed))
        if (c >= 0x20 && c != 0x7F) utf8::Append(accepted, c);
    SetText(text_ + accepted);
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_) return;
    switch (key) {
        case EditKey::Backspace: SetText(utf8::DropLast(text_)); break;
        case EditKey::Enter: DeactivateInputField(); break;
    }
}

void InputField::OnEnable() { UpdateVisuals(); }

void InputField::OnDisable() {
    // Disabling a focused field therefore still reports onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    // Unscaled time keeps the caret blinking when game time is slowed or stopped.
    caretClock_ += Time::unscaledDeltaTime();
    const bool shown = std::fmod(caretClock_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    // Rewrites the text only when the phase flips; at 1.2 s the remainder is 0.14, so the caret is
    // on.
    if (shown != caretShown_) UpdateVisuals();
}

void InputField::UpdateVisuals() {
    caretShown_ = focused_ && std::fmod(caretClock_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    // The caret exists only in the displayed string, never in text_.
    if (Text* shown = textComponent.get()) shown->text = caretShown_ ? text_ + "|" : text_;
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
}
