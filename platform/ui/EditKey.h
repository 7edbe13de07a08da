#pragma once

// The editing keys a focused text field understands (typed characters arrive as text).
enum class EditKey {
    Backspace,  // deletes the last character
    Enter,      // ends editing
};
