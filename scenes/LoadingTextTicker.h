#pragma once
#include "platform/core/Component.h"

// Starts the loading page's "Loading...." text each time the page shows (the page's own handler
// keeps it ticking while it stays up). Sits on the object of the Korvani_LoadingPageHandler.
class LoadingTextTicker : public Component {
public:
    void OnEnable() override;
};
