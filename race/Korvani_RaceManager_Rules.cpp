// The rules that end a racer's race: eliminations, knock-outs, the end of the player's race and
// its rewards.
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "profile/PlayerData.h"
#include "race/Korvani_RaceManager.h"
#include "race/RankManager.h"
#include "race/ReplayManager.h"
#include "race/Statistics.h"

namespace {
struct KnockoutTexts {
    const char* title;
    const char* reason;  // when the player did not leave from the pause menu
    const char* suffix;  // of the race message after the racer's name
};

// Race types without a knock-out rule of their own share the time-out texts.
KnockoutTexts TextsFor(Korvani_RaceManager::RaceType type) {
    switch (type) {
        case Korvani_RaceManager::RaceType::Elimination:
            return {"ELIMINATED", "You were eliminated from the race.", " eliminated."};
        case Korvani_RaceManager::RaceType::LapKnockout:
            return {"KNOCKED OUT", "You were knocked out of the race.", " knocked out."};
        default: return {"TIMED OUT", "You ran out of time.", " timed out."};
    }
}
}  // namespace

void Korvani_RaceManager::Update() {
    if (_raceType == RaceType::Elimination) CalculateEliminationTime();
}

void Korvani_RaceManager::CalculateEliminationTime() {
    // Holds the counter still through the grid and countdown, and after the race is complete.
    if (!raceStarted || _raceState == RaceState::Complete) return;
    eliminationCounter -= Time::deltaTime();
    if (eliminationCounter > 0) return;
    // Restarts from the full interval and drops the overshoot: with 30 seconds, a counter at -0.02
    // goes back to 30, not 29.98.
    eliminationCounter = eliminationTime;
    RankManager* ranks = RankManager::instance.get();
    // The last racer left is never knocked out by the timer.
    if (ranks && ranks->currentRacers > 1) KnockoutRacer(GetLastPlace(), false);
    // Follows the knock-out, so the racer just flagged is already dropped from the list when the
    // survivors are counted.
    AllOpponentsEliminated();
}

void Korvani_RaceManager::KnockoutRacer(Statistics* racer, bool fromPause) {
    if (!racer) {
        Log::Warning("KnockoutRacer: there is no racer to knock out");
        return;
    }
    const KnockoutTexts texts = TextsFor(_raceType);
    // Set before the rest because AllOpponentsEliminated filters on it and Respawn reads it to
    // keep the racer on the collision-free layer.
    racer->knockedOut = true;
    if (racer->CompareTag("Player")) {
        SwitchRaceState(RaceState::KnockedOut);
        racer->AIMode();
        // The reason text depends on how the player left; the title comes from the race type
        // either way.
        hooks.failed.Emit(texts.title, fromPause ? "You Left From Race" : texts.reason);
        if (ReplayManager* replay = GetComponent<ReplayManager>()) replay->StopRecording();
    }
    if (showRaceInfoMessages) hooks.message.Emit(racer->racerDetails.racerName + texts.suffix, 2, Color::white());
    ChangeLayer(&racer->gameObject(), "IgnoreCollision");
    // Requested last, once the racer is flagged and moved to its new layer.
    if (RankManager* ranks = RankManager::instance.get()) ranks->RefreshRacerCount();
}

void Korvani_RaceManager::AllOpponentsEliminated() {
    // Destroyed racers are removed along with knocked-out ones, so the dereference below is valid.
    std::erase_if(eliminationList, [](const Ref<Statistics>& r) { return !r || r->knockedOut; });
    // The player wins by being the only one left; a lone AI racer ends nothing here.
    if (eliminationList.size() == 1 && eliminationList[0]->CompareTag("Player")) eliminationList[0]->FinishRace();
}

Statistics* Korvani_RaceManager::GetLastPlace() const {
    RankManager* ranks = RankManager::instance.get();
    if (!ranks) return nullptr;
    // Relies on the racers still running being ranked ahead of the others: with 4 current racers
    // the last is at index 3. A missing manager, an index out of range or an empty entry gives
    // nullptr, which KnockoutRacer reports and ignores.
    const int index = ranks->currentRacers - 1;
    if (index < 0 || index >= static_cast<int>(ranks->racerRanks.size())) return nullptr;
    Object* racer = ranks->racerRanks[static_cast<size_t>(index)].racer.get();
    return racer ? racer->GetComponent<Statistics>() : nullptr;
}

// The rank counts from 1 and selects the prize. The Complete state follows about 2 seconds later
// from the coroutine, while both flags are set at once, so PauseRace already refuses in between.
void Korvani_RaceManager::EndRace(int rank) {
    StartCoroutine(EndRaceRoutine());
    raceCompleted = true;
    playerRaceOver = true;
    CalculateRaceRewards(rank);
    if (ReplayManager* replay = GetComponent<ReplayManager>()) replay->StopRecording();
}

Coroutine Korvani_RaceManager::EndRaceRoutine() {
    hooks.finished.Emit("RACE COMPLETED");
    co_await WaitForSeconds(2);
    SwitchRaceState(RaceState::Complete);
}

void Korvani_RaceManager::CalculateRaceRewards(int pos) {
    // Positions count from 1; one without an entry (or no position at all) earns nothing.
    if (pos < 1 || pos > static_cast<int>(raceRewards.size())) return;
    const RaceRewards& reward = raceRewards[static_cast<size_t>(pos - 1)];
    // Has to stay in scope until the function returns, so that the currency and both unlocks fall
    // within it.
    const StoreTransaction rewards;  // the prize is paid whole or not at all
    if (reward.currency > 0) {
        PlayerData::AddCurrency(reward.currency);
        hooks.reward.Emit(Format::N0(reward.currency), "", "");
    }
    // An unlock already held is neither stored nor announced again, whereas currency is paid on
    // every finish.
    if (!reward.vehicleUnlock.empty() && !Prefs::HasKey(reward.vehicleUnlock)) {
        PlayerData::Unlock(reward.vehicleUnlock);
        hooks.reward.Emit("", reward.vehicleUnlock, "");
    }
    if (!reward.trackUnlock.empty() && !Prefs::HasKey(reward.trackUnlock)) {
        PlayerData::Unlock(reward.trackUnlock);
        hooks.reward.Emit("", "", reward.trackUnlock);
    }
}
