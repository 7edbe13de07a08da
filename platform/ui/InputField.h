#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

class Text;

// A one-line text field. A click focuses it; typed text (fed to UIEventSystem by the app) is
// appended while focused, Backspace deletes the last character, and Enter or a press elsewhere
// ends editing (onEndEdit). A blinking caret shows while focused; the placeholder shows while
// the field is empty and not focused.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;  // shows the text
    Ref<Text> placeholder;    // shown while empty
    int characterLimit = 0;   // characters (code points); 0 means no limit
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; listeners hear only real changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing (and tells onEndEdit) when focused.
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& typed) override;
    void OnEditKey(EditKey key) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void Clicked(const PointerEventData&) override { ActivateInputField(); }

private:
    void Apply(const std::string& text, bool notify);
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
    bool caretShown_ = false;
    float caretClock_ = 0;  // seconds of real time since focus, for the blink
};
