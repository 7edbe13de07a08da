/*
 * Drives a text field through a live scene and checks its text, focus, caret and placeholder.
 * Taps, typed text and keys go in through the event system, while the field's two callback lists
 * write into vectors that the tests compare in order, so a missing or repeated notification fails.
 * Typing needs focus, which is why the tests call Focus() before the text they expect to arrive.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"
#include "tests/ui/UIFixture.h"

namespace {
class InputFields : public UITest {
protected:
    void SetUp() override {
        Object* canvas = MakeCanvas();
        Object* box = MakeBox("name", canvas, 100, 100, 400, 60);
        field = box->AddComponent<InputField>();
        field->textComponent = MakeWidget("text", box, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
        field->placeholder = MakeWidget("hint", box, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
        field->placeholder->text = "Your name";
        field->onValueChanged.push_back([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.push_back([this](const std::string& t) { ends.push_back(t); });
    }
    void Focus() { Tap(Screen(300, 130)); }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};
}  // namespace

TEST_F(InputFields, TypingNeedsFocusAndKeepsToTheCharacterLimit) {
    field->characterLimit = 6;
    events.TextInput("ignored");
    EXPECT_EQ(field->text(), "");
    Focus();
    ASSERT_TRUE(field->isFocused());
    events.TextInput("Zoë");
    events.TextInput("Kumar");  // only three more fit
    EXPECT_EQ(field->text(), "ZoëKum");
    events.KeyInput(EditKey::Backspace);
    events.KeyInput(EditKey::Backspace);
    events.KeyInput(EditKey::Backspace);
    events.KeyInput(EditKey::Backspace);
    EXPECT_EQ(field->text(), "Zo");  // the two-byte ë went as one character
    // Two inputs and four deletions give six reports, each with the whole text after the edit.
    // "ignored" left no entry, as the field had no focus.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "ZoëKum", "ZoëKu", "ZoëK", "Zoë", "Zo"}));
    field->SetText("Rickshaw Raja");
    EXPECT_EQ(field->text(), "Ricksh");
}

TEST_F(InputFields, EnterOrAPressElsewhereEndsEditing) {
    Focus();
    events.TextInput("Ravi\n");  // one line: the newline is dropped
    events.KeyInput(EditKey::Enter);
    EXPECT_FALSE(field->isFocused());
    events.TextInput("x");
    EXPECT_EQ(field->text(), "Ravi");

    Focus();
    EXPECT_TRUE(field->isFocused());
    Tap(Screen(900, 600));  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events.selected(), nullptr);
    // Ending an edit reports even if nothing changed: the second focus typed nothing, yet "Ravi"
    // is heard again.
    EXPECT_EQ(ends, (std::vector<std::string>{"Ravi", "Ravi"}));
}

TEST_F(InputFields, ShowsTheTextWithACaretAndThePlaceholderWhenEmpty) {
    EXPECT_TRUE(field->placeholder->enabled());
    Focus();
    // Focus alone hides the hint, though the text is still empty.
    EXPECT_FALSE(field->placeholder->enabled());
    events.TextInput("Ravi");
    // The caret is a character added to the displayed string only; text() does not include it.
    EXPECT_EQ(field->textComponent->text, "Ravi|");
    runtime.Tick(0.3);
    runtime.Tick(0.3);  // the caret blinks off
    EXPECT_EQ(field->textComponent->text, "Ravi");
    events.KeyInput(EditKey::Enter);
    EXPECT_EQ(field->textComponent->text, "Ravi");
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}
