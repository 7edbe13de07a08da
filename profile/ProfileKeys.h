#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"

// Every key the game keeps in the player's profile, and the encodings of its flags.
//
// The key texts are load-bearing: they are what existing profiles hold, so they are spelled
// exactly as saved, misspellings included ("CarsUnlcoked_", "ElimiationUnlocked",
// "ScocialBtnType"). Never correct one. Composite keys are plain concatenations, no separator.
class ProfileKeys {
public:
    // ---- Money (written only through StoreManager and PlayerData) ----
    static constexpr std::string_view STORECOINS = "STORECOINS";  // int, coin balance
    static constexpr std::string_view LBScore = "LBScore";        // int, total coins ever credited
    static constexpr std::string_view Currency = "Currency";      // int, garage currency balance

    // ---- Unlocks and career progress ----
    // int, number of unlocked levels (1 to 30) per career. The career names here are not the race
    // type names ("LapKnockout", "Checkpoints"), so these keys are never built from them.
    static constexpr std::string_view LevelsUnlcoked_Circuit = "LevelsUnlcoked_Circuit";
    static constexpr std::string_view LevelsUnlcoked_LapKnockOut = "LevelsUnlcoked_LapKnockOut";
    static constexpr std::string_view LevelsUnlcoked_CheckPoints = "LevelsUnlcoked_CheckPoints";
    static constexpr std::string_view TimeTrialUnlocked = "TimeTrialUnlocked";    // int flag
    static constexpr std::string_view ElimiationUnlocked = "ElimiationUnlocked";  // int flag

    // ---- Garage selection ----
    static constexpr std::string_view SelectedVehicle = "SelectedVehicle";  // int, garage position from 0

    // ---- Race preferences, written by the menu right before a race scene loads ----
    static constexpr std::string_view PlayerVehicle = "PlayerVehicle";  // text, vehicle resource name
    static constexpr std::string_view RaceType = "RaceType";            // text, race type member name
    static constexpr std::string_view AiDifficulty = "AiDifficulty";    // text, difficulty member name
    static constexpr std::string_view Opponents = "Opponents";          // int, computer racers
    static constexpr std::string_view Laps = "Laps";                    // int
    static constexpr std::string_view PlayerName = "PlayerName";        // text; empty is ignored

    // ---- Settings ----
    static constexpr std::string_view MasterVolume = "MasterVolume";            // float, 0 to 1
    static constexpr std::string_view GraphicLevel = "GraphicLevel";            // int, quality index
    static constexpr std::string_view MobileControlType = "MobileControlType";  // text, "Touch" or "Tilt"
    static constexpr std::string_view AutoAcceleration = "AutoAcceleration";    // text, "True" or "False"
    static constexpr std::string_view EnableFullScreen = "EnableFullScreen";    // int flag

    // ---- Services and pop-ups ----
    static constexpr std::string_view SessionCount = "SessionCount";                  // int, launches
    static constexpr std::string_view IsGotWelcomeGift = "IsGotWelcomeGift";          // text flag / presence
    static constexpr std::string_view IsRated = "IsRated";                            // text flag
    static constexpr std::string_view IsFBShared = "IsFBShared";                      // text flag
    static constexpr std::string_view FacebookUsed = "FacebookUsed";                  // text flag
    static constexpr std::string_view YoutubeUsed = "YoutubeUsed";                    // text flag
    static constexpr std::string_view TwitterUsed = "TwitterUsed";                    // text flag
    static constexpr std::string_view InstagramUsed = "InstagramUsed";                // text flag
    static constexpr std::string_view ScocialBtnType = "ScocialBtnType";              // int, 0 to 3
    static constexpr std::string_view LastShownMGIndex = "LastShownMGIndex";          // int
    static constexpr std::string_view IsGoogleAuthenticate = "IsGoogleAuthenticate";  // text flag
    static constexpr std::string_view NotificationTime = "NotificationTime";          // text, date and time
    static constexpr std::string_view firstTime = "firstTime";                        // text, presence only
    static constexpr std::string_view LastUsedNotificationID = "LastUsedNotificationID";  // int

    // ---- Composite keys: prefix, then decimal numbers and names as they are ----
    static constexpr std::string_view CarsUnlcokedPrefix = "CarsUnlcoked_";
    static constexpr std::string_view BodyColorPrefix = "BodyColor";
    static constexpr std::string_view VehicleRimPrefix = "VehicleRim";
    static constexpr std::string_view CurrentBodyColorPrefix = "CurrentBodyColor";
    static constexpr std::string_view CurrentRimPrefix = "CurrentRim";
    static constexpr std::string_view BestTimePrefix = "BestTime";
    static constexpr std::string_view BestTimeFloatPrefix = "BestTimeFloat";

    // int flag: vehicle `vehicleNumber` (from 1, garage order) is owned.
    static std::string CarsUnlocked(int vehicleNumber);
    // int flag: paint / rim `id` (its own ID, not its list position) is owned for the vehicle.
    static std::string BodyColor(int id, std::string_view vehicleName);
    static std::string VehicleRim(int id, std::string_view vehicleName);
    // int: list position of the paint / rim applied to the vehicle.
    static std::string CurrentBodyColor(std::string_view vehicleName);
    static std::string CurrentRim(std::string_view vehicleName);
    // text: formatted best lap time; float: the same in seconds, for comparison.
    static std::string BestTime(std::string_view raceTypeName, int level);
    static std::string BestTimeFloat(std::string_view raceTypeName, int level);

    // ---- Flag encodings ----
    // An int flag is set only when it holds 1; any other value, or no key, is not set.
    static bool IntFlag(std::string_view key);
    // A text flag is set only when it holds exactly "true".
    static bool TextFlag(std::string_view key);
    static void SetTextFlag(std::string_view key, bool set);  // writes "true" / "false"
    // "AutoAcceleration" is capitalised: only "True" switches it on.
    static bool AutoAccelerationOn();
    static void SetAutoAcceleration(bool on);  // writes "True" / "False"
    // Presence flags ("firstTime", "IsGotWelcomeGift" for the advert services): only the key's
    // existence counts, whatever it holds.
    static bool IsPresent(std::string_view key);

    // ---- The fixed keys, for tools that show a profile ----
    struct KnownKey {
        std::string_view key;
        KeyValueStore::Type type;
        // What a reader uses when the key is absent; none when the reader keeps its own value or
        // the key counts by its presence.
        std::optional<KeyValueStore::Value> absent;
    };
    static std::span<const KnownKey> Known();
};
