/*
 * Copies race choices from the profile into the race manager, one key at a time. An absent key, or
 * a difficulty or race type that is not recognised, leaves the manager's current setting as it
 * was, so a profile without these choices changes nothing.
 */
#include "race/DataLoader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"
#include "profile/ProfileKeys.h"
#include "race/Korvani_RaceManager.h"

void DataLoader::LoadRacePreferences() {
    Korvani_RaceManager* manager = Korvani_RaceManager::instance.get();
    // Falls back to a manager on this component's own object when no instance is registered.
    if (!manager) manager = GetComponent<Korvani_RaceManager>();
    if (!manager) {
        Log::Warning("DataLoader: no race manager to load the race preferences into");
        return;
    }
    if (Prefs::HasKey(ProfileKeys::PlayerVehicle))
        manager->playerCar = Resources::Load(ResourceFolder + Prefs::GetString(ProfileKeys::PlayerVehicle));
    if (Prefs::HasKey(ProfileKeys::PlayerName)) {
        const std::string name = Prefs::GetString(ProfileKeys::PlayerName);
        if (!name.empty()) manager->playerName = name;
    }
    // A hand-edited profile may hold any number: laps and racers are kept to what a race can run.
    if (Prefs::HasKey(ProfileKeys::Laps)) manager->totalLaps = std::clamp(Prefs::GetInt(ProfileKeys::Laps), 1, 1000);
    // The profile counts opponents only, while the manager counts the player too: 5 stored gives 6
    // racers, and 0 gives a race alone.
    if (Prefs::HasKey(ProfileKeys::Opponents))
        manager->totalRacers = std::clamp(Prefs::GetInt(ProfileKeys::Opponents), 0, 99) + 1;
    if (Prefs::HasKey(ProfileKeys::AiDifficulty)) {
        const std::string difficulty = Prefs::GetString(ProfileKeys::AiDifficulty);
        using D = AiDifficulty;
        // Names must match exactly; "Custom" has no branch and keeps the manager's difficulty like
        // any unknown name.
        if (difficulty == "Easy") manager->aiDifficulty = D::Easy;
        if (difficulty == "Medium") manager->aiDifficulty = D::Medium;
        if (difficulty == "Hard") manager->aiDifficulty = D::Hard;
    }
    if (Prefs::HasKey(ProfileKeys::RaceType)) {
        const std::string type = Prefs::GetString(ProfileKeys::RaceType);
        if (type.empty())
            Log::Info("Race type was not loaded");
        else if (auto parsed = Korvani_RaceManager::RaceTypeFromName(type))
            manager->_raceType = *parsed;
    }
}
