#pragma once
#include "platform/app/Clipboard.h"

// The desktop's clipboard through SDL; without SDL's video subsystem it keeps the text only, as
// the base class does.
class SdlClipboard : public Clipboard {
public:
    bool SetText(const std::string& text) override;
};
