#include "race/Statistics.h"

#include "race/Korvani_RaceManager.h"
#include "vehicles/OpponentControl.h"
#include "vehicles/PlayerControl.h"

void Statistics::FinishRace() {
    if (finishedRace) return;
    finishedRace = true;
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    if (CompareTag("Player") && manager) {
        manager->SoundSFX("Win");
        manager->EndRace(rank);
    }
    if (manager && manager->continueAfterFinish)
        AIMode();
    else if (manager)
        manager->DisableRacerInput(&gameObject());
}

void Statistics::AIMode() {
    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) return;
    player->SetEnabled(false);
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) ai = gameObject().AddComponent<OpponentControl>();
    ai->SetEnabled(true);
}

void Statistics::PlayerMode() {
    OpponentControl* ai = GetComponent<OpponentControl>();
    if (!ai) return;
    ai->SetEnabled(false);
    PlayerControl* player = GetComponent<PlayerControl>();
    if (!player) player = gameObject().AddComponent<PlayerControl>();
    player->SetEnabled(true);
}
