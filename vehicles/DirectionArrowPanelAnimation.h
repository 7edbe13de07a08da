#pragma once
#include "platform/core/Component.h"

// Scrolls the arrows painted on a track-side board sideways. The offset is worked out from the
// game clock each physics step, so the scroll never drifts and stands still while the game is
// paused. The board's texture must repeat across.
class DirectionArrowPanelAnimation : public Component {
public:
    // DO NOT REORDER: the fields follow the board's design order.
    bool StartAnimation = false;  // scrolling on
    float AnimationSpeed = 1;     // texture offset per second of game time
    bool ToLeft = false;          // scroll the other way (negative offset)
    float offset = 0;             // the offset applied last

    void FixedUpdate() override;
};
