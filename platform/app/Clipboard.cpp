/*
 * Remembers and logs the text, then reports that nothing was copied.
 */
#include "platform/app/Clipboard.h"

#include "platform/core/Log.h"

bool Clipboard::SetText(const std::string& text) {
    lastText_ = text;
    Log::Info("Clipboard (none in this run): " + text);
    return false;
}
