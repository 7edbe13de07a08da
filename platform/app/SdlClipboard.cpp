/*
 * Chooses on each call between SDL's clipboard and the base class; the text is remembered even
 * when SDL fails.
 */
#include "platform/app/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Clipboard::SetText(text);
    lastText_ = text;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}
