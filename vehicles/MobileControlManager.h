#pragma once
#include "platform/core/Component.h"

class PlayerControl;

// Shows the touch-steering or the tilt-steering control panel as the player chose in the menu,
// and wires the panel's on-screen buttons to the player's controls.
class MobileControlManager : public Component {
public:
    static inline Ref<MobileControlManager> instance;

    Ref<PlayerControl> playerControl;  // the controls it serves
    Ref<Object> touchPanel;            // steering buttons
    Ref<Object> tiltPanel;             // steering by tilt

    void Awake() override;
    // Applies the stored steering choice and wires the buttons below this manager.
    void UpdateControls(PlayerControl* pc);
};
