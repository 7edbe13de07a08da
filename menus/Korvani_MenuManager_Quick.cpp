// The quick-race page of the garage: any open track, any race type, the player's own laps, racers
// and difficulty. It edits a copy of the track's entry, so the career's levels stay as designed.
#include <algorithm>
#include <string>

#include "menus/Korvani_MenuManager.h"
#include "menus/MenuWidgets.h"
#include "platform/core/Format.h"
#include "platform/core/Runtime.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"

namespace {
// The set-up of the last quick race, kept by the runtime so its results page can come back to it.
struct QuickRaceMemory {
    bool raced = false;  // the last race was a quick one
    int index = 0;
    Korvani_MenuManager::RaceType raceType = Korvani_MenuManager::RaceType::Circuit;
    Korvani_MenuManager::AiDifficulty aiDifficulty = Korvani_MenuManager::AiDifficulty::Medium;
    int laps = 3;
    int aiCount = 4;
};
// Hands back a reference to the runtime's own record, so what RememberQuickRace writes through it
// is what LastRaceWasQuick and ResumeQuickRace later read.
QuickRaceMemory& Memory() { return Runtime::currentState<QuickRaceMemory>(); }
}  // namespace

bool Korvani_MenuManager::LastRaceWasQuick() { return Memory().raced; }

// The index counts from 0, and one outside the track list is closed. With level counts of 2, 5 and
// 3 the furthest mode gives reached = 5, so indexes 0 to 4 are open in quick races of any type.
// Index 5 opens only if the value stored under that track's name is 1.
bool Korvani_MenuManager::QuickTrackOpen(int index) const {
    if (index < 0 || index >= static_cast<int>(menuTracks.size())) return false;
    const int reached = std::max({LevelCount(RaceType::Circuit), LevelCount(RaceType::LapKnockout),
                                  LevelCount(RaceType::Checkpoints)});
    return index < reached || Prefs::GetInt(menuTracks[static_cast<size_t>(index)].name, 0) == 1;
}

void Korvani_MenuManager::QuickRaceClick() {
    ButtonSFX();
    vehicleIndex = Prefs::GetInt(ProfileKeys::SelectedVehicle, 0);  // the vehicle last chosen
    OpenQuickRace();
}

void Korvani_MenuManager::OpenQuickRace() {
    // The full copy is made only while none exists yet. Doing it on every opening would throw away
    // the laps, racers and difficulty the player has set.
    if (!quickTrackCopied_) CopyQuickTrack(quickTrackIndex, true);
    quickRace = true;
    state = State::QuickRace;
    UpdateUI();
    if (QuickRaceRef) QuickRaceRef->Open();
}

// An index outside the list changes nothing. With settings, the whole entry replaces quickTrack;
// without them, only what describes the track itself is taken over.
void Korvani_MenuManager::CopyQuickTrack(int index, bool withSettings) {
    if (index < 0 || index >= static_cast<int>(menuTracks.size())) return;
    quickTrackIndex = index;
    const MenuTrack& entry = menuTracks[static_cast<size_t>(index)];
    if (withSettings) {
        quickTrack = entry;
        // These two positions must name the same race type and difficulty as quickTrack, so they
        // are looked up from the entry just copied.
        raceTypeIndex = RaceTypePosition(entry.raceType);
        aiDiffIndex = DifficultyPosition(entry.aiDifficulty);
        quickTrackCopied_ = true;
        return;
    }
    // Another track: the player's race type, laps, racers and difficulty stay.
    quickTrack.name = entry.name;
    quickTrack.trackLength = entry.trackLength;
    quickTrack.sceneName = entry.sceneName;
    quickTrack.image = entry.image;
    quickTrack.price = entry.price;
}

void Korvani_MenuManager::QuickNextTrack() {
    ButtonSFX();
    // The list does not wrap round: with 5 tracks the step is skipped at index 4. The size is cast
    // to int before 1 is taken off, so an empty list gives -1 and not a huge unsigned number.
    if (quickTrackIndex < static_cast<int>(menuTracks.size()) - 1) CopyQuickTrack(quickTrackIndex + 1, false);
    UpdateQuickRaceUI();
}

void Korvani_MenuManager::QuickPrevTrack() {
    ButtonSFX();
    if (quickTrackIndex > 0) CopyQuickTrack(quickTrackIndex - 1, false);
    UpdateQuickRaceUI();
}

void Korvani_MenuManager::UpdateQuickRaceUI() {
    ShowOnly(quickRacePanel);
    // Worked out again on each refresh, because a change of track does not copy this flag and the
    // lock, race and buy widgets below all depend on it.
    quickTrack.unlocked = QuickTrackOpen(quickTrackIndex);
    MenuWidgets::SetText(quickTrackName, quickTrack.name);
    MenuWidgets::SetText(quickTrackLength, quickTrack.trackLength);
    // A track whose image has texture 0 leaves the sprite as it is.
    if (quickTrackImage && quickTrack.image.texture != 0) quickTrackImage->sprite = quickTrack.image;
    MenuWidgets::SetText(quickRaceType, Korvani_RaceManager::RaceTypeName(quickTrack.raceType));
    MenuWidgets::SetText(quickLaps, std::to_string(quickTrack.laps));
    MenuWidgets::SetText(quickOpponents, std::to_string(quickTrack.aiCount));
    MenuWidgets::SetText(quickDifficulty, DifficultyName(quickTrack.aiDifficulty));
    MenuWidgets::Show(quickLocked, !quickTrack.unlocked);
    MenuWidgets::Show(quickRaceButton, quickTrack.unlocked);
    MenuWidgets::Show(quickBuyButton, !quickTrack.unlocked);
    MenuWidgets::SetText(itemPrice, quickTrack.unlocked ? "" : Format::N0(quickTrack.price));
    MenuWidgets::Show(locked, false);
    MenuWidgets::Show(quickPrevBtn, quickTrackIndex > 0);
    MenuWidgets::Show(quickNextBtn, quickTrackIndex < static_cast<int>(menuTracks.size()) - 1);
    MenuWidgets::SetText(menuState, "QUICK RACE");
}

void Korvani_MenuManager::RememberQuickRace() {
    QuickRaceMemory& memory = Memory();
    // Written for other races too, so that a later career race clears the flag. The remaining
    // fields then keep their old values, which ResumeQuickRace does not read while raced is false.
    memory.raced = quickRace;
    if (!quickRace) return;
    memory.index = quickTrackIndex;
    memory.raceType = quickTrack.raceType;
    memory.aiDifficulty = quickTrack.aiDifficulty;
    memory.laps = quickTrack.laps;
    memory.aiCount = quickTrack.aiCount;
}

bool Korvani_MenuManager::ResumeQuickRace() {
    const QuickRaceMemory& memory = Memory();
    if (!memory.raced) return false;
    // The full copy must come first, since it also brings the designed settings. A track designed
    // for 3 laps but raced over 5 gets 3 here and 5 again from the lines below. It also marks the
    // copy as made, so OpenQuickRace does not copy over the restored values.
    CopyQuickTrack(memory.index, true);
    quickTrack.raceType = memory.raceType;
    quickTrack.aiDifficulty = memory.aiDifficulty;
    quickTrack.laps = memory.laps;
    quickTrack.aiCount = memory.aiCount;
    // CopyQuickTrack set both positions from the designed entry, so they are looked up again for
    // the remembered choices.
    raceTypeIndex = RaceTypePosition(memory.raceType);
    aiDiffIndex = DifficultyPosition(memory.aiDifficulty);
    vehicleIndex = Prefs::GetInt(ProfileKeys::SelectedVehicle, 0);
    OpenQuickRace();
    return true;
}
