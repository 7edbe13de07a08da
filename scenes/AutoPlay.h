#pragma once
#include "platform/core/Component.h"

// Plays a race hands off, so a whole race can be watched: it puts the autopilot on the player's
// rickshaw (in place of the player's own controls) and passes the pages before the race as a
// player would, by pressing their buttons once each has been on screen for a moment: it takes
// the welcome gift, closes interstitials, takes the nitro offer (its video runs out by itself)
// and continues past the help page. The pages after the race are left open; it
// stays across scene loads, so a restarted race is played hands off too.
class AutoPlay : public Component {
public:
    float pageDelay = 1;  // seconds of real time a page stays before its button is pressed

    void Awake() override;
    void Update() override;

private:
    void DriveThePlayer();
    void PassThePage();

    Ref<Object> page_;    // the page on screen
    float shownFor_ = 0;  // seconds of real time it has been there
};
