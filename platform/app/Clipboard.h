#pragma once
#include <string>

// The system clipboard as the game uses it: text in. The base class reaches no system clipboard
// (headless runs, tools); it keeps the last text it was given, so a run can still tell what would
// have been copied. SdlClipboard reaches the desktop's clipboard when a window is open.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // True when the text is on the system clipboard.
    virtual bool SetText(const std::string& text);
    const std::string& lastText() const { return lastText_; }

protected:
    std::string lastText_;
};
