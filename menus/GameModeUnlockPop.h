#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "race/Korvani_RaceManager.h"

// The pop-up announcing a newly opened game mode, on the game-mode page.
class GameModeUnlockPop : public Component {
public:
    static inline Ref<GameModeUnlockPop> Instance;  // published by the game-mode page

    Ref<Object> PopUp;               // the panel, slides in from the left
    Ref<Button> CloseBtn;            // grows in
    Ref<Object> TimeTrialModePop;    // content announcing the Checkpoints mode ("Time Trial")
    Ref<Object> EliminationModePop;  // content announcing the LapKnockout mode ("Elimination")

    // Shows the pop-up with the content of the mode; a second opening replaces the first content.
    void Open(Korvani_RaceManager::RaceType raceType);
    void Close();

    void OnDestroy() override;
};
