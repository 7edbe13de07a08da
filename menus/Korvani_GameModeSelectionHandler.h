#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class GameModeUnlockPop;

// The game-mode page: three mode buttons, lock covers over the modes not yet open, and the check
// that opens a mode (with its pop-up) once a ladder is long enough.
class Korvani_GameModeSelectionHandler : public Component {
public:
    static inline Ref<Korvani_GameModeSelectionHandler> Instance;  // published by the menu controller

    // Seconds after the page opens before it opens the modes the ladders have earned, so the player
    // sees the pop-up arrive.
    static constexpr float kCheckDelay = 1;
    static constexpr int kCheckpointsOpenAt = 3;  // levels open in any ladder that open the Checkpoints mode
    static constexpr int kKnockoutOpenAt = 5;     // levels open in any ladder that open the LapKnockout mode

    Ref<Object> _obj;                       // page body, slides in
    Ref<Object> TimeTrialLockObj;           // lock cover over the Checkpoints button
    Ref<Object> TimeTrialModeUnlockTxt;     // its hint
    Ref<Object> EliminationLockObj;         // lock cover over the LapKnockout button
    Ref<Object> EliminationModeUnlockTxt;   // its hint
    Ref<GameModeUnlockPop> GameModeUnlockPopRef;  // published as GameModeUnlockPop::Instance

    Korvani_GameModeSelectionHandler();
    void Awake() override;
    void OnDestroy() override;

    // Shows the page, uncovers the open modes and checks the unlocks 1 s later.
    void Open();
    void Close();
    // The lock cover's handler: a locked mode does nothing.
    void LockedModeClick();
    // Opens Checkpoints once any ladder has kCheckpointsOpenAt levels open and LapKnockout once any
    // has kKnockoutOpenAt.
    void CheckUnlocks();

private:
    std::optional<Vector3> rest_;  // _obj's laid-out local position, taken at the first Open
};
