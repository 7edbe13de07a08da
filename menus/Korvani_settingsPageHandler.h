#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

// The settings pop-up of the title page; its controls are wired by the scene.
class Korvani_settingsPageHandler : public Component {
public:
    static inline Ref<Korvani_settingsPageHandler> Instance;

    Ref<Object> Title;
    Ref<Button> CloseBtn;  // grows in
    Ref<Object> PopUp;     // panel, slides in from 1000 above

    // Publishes Instance and hides the pop-up.
    void Awake() override;
    void OnDestroy() override;
    void Open();
    // Hides the pop-up and replays the title page's entrance.
    void Close();
};
