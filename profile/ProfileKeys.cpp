/*
 * Builds the composite profile keys, and reads and writes flags through Prefs. The key builders
 * share one concatenating helper and touch no storage. Flags come in several encodings, so a flag
 * must be read with the helper that matches how it was written. The table at the end lists the
 * fixed keys for showing a profile, with the value that stands in for an absent one where there is
 * such a value.
 */
#include "profile/ProfileKeys.h"

#include "platform/store/Prefs.h"

namespace {
// Takes two or three parts; b stays empty for keys made of a prefix and one part. The text is
// copied into the new string, so temporaries from std::to_string are fine as arguments.
std::string Join(std::string_view prefix, std::string_view a, std::string_view b = {}) {
    std::string key;
    key.reserve(prefix.size() + a.size() + b.size());
    key.append(prefix).append(a).append(b);
    return key;
}
}  // namespace

std::string ProfileKeys::CarsUnlocked(int vehicleNumber) {
    return Join(CarsUnlcokedPrefix, std::to_string(vehicleNumber));
}
// The number comes before the name: id 3 for a vehicle named "Van" gives "BodyColor3Van". Swapping
// the parts would miss the keys already saved.
std::string ProfileKeys::BodyColor(int id, std::string_view vehicleName) {
    return Join(BodyColorPrefix, std::to_string(id), vehicleName);
}
std::string ProfileKeys::VehicleRim(int id, std::string_view vehicleName) {
    return Join(VehicleRimPrefix, std::to_string(id), vehicleName);
}
std::string ProfileKeys::CurrentBodyColor(std::string_view vehicleName) {
    return Join(CurrentBodyColorPrefix, vehicleName);
}
std::string ProfileKeys::CurrentRim(std::string_view vehicleName) { return Join(CurrentRimPrefix, vehicleName); }
// Here the number comes last: type "Circuit" at level 2 gives "BestTimeCircuit2".
std::string ProfileKeys::BestTime(std::string_view raceTypeName, int level) {
    return Join(BestTimePrefix, raceTypeName, std::to_string(level));
}
std::string ProfileKeys::BestTimeFloat(std::string_view raceTypeName, int level) {
    return Join(BestTimeFloatPrefix, raceTypeName, std::to_string(level));
}

bool ProfileKeys::IntFlag(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }
bool ProfileKeys::TextFlag(std::string_view key) { return Prefs::GetString(key, "false") == "true"; }
void ProfileKeys::SetTextFlag(std::string_view key, bool set) { Prefs::SetString(key, set ? "true" : "false"); }
// The comparison is case-sensitive, so "true" as written by SetTextFlag reads as off here.
bool ProfileKeys::AutoAccelerationOn() { return Prefs::GetString(AutoAcceleration, "False") == "True"; }
void ProfileKeys::SetAutoAcceleration(bool on) { Prefs::SetString(AutoAcceleration, on ? "True" : "False"); }
bool ProfileKeys::IsPresent(std::string_view key) { return Prefs::HasKey(key); }

std::span<const ProfileKeys::KnownKey> ProfileKeys::Known() {
    using Type = KeyValueStore::Type;
    using Text = std::string;
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The Currency default repeats PlayerData::startingCurrency as a literal; the two have to
    // change together. Composite keys are not listed, since they depend on vehicles and levels.
    static const KnownKey table[] = {
        {STORECOINS, Type::Int, 0},
        {LBScore, Type::Int, 0},
        {Currency, Type::Int, 100000},  // written at this value on the first load
        {LevelsUnlcoked_Circuit, Type::Int, 1},
        {LevelsUnlcoked_LapKnockOut, Type::Int, 1},
        {LevelsUnlcoked_CheckPoints, Type::Int, 1},
        {TimeTrialUnlocked, Type::Int, 0},
        {ElimiationUnlocked, Type::Int, 0},
        {SelectedVehicle, Type::Int, 0},
        {PlayerVehicle, Type::Text, std::nullopt},
        {RaceType, Type::Text, std::nullopt},
        {AiDifficulty, Type::Text, std::nullopt},
        {Opponents, Type::Int, std::nullopt},
        {Laps, Type::Int, std::nullopt},
        {PlayerName, Type::Text, std::nullopt},
        {MasterVolume, Type::Float, 1.0f},
        {GraphicLevel, Type::Int, std::nullopt},
        {MobileControlType, Type::Text, Text("Touch")},  // written when the controls first start
        {AutoAcceleration, Type::Text, Text("False")},
        {EnableFullScreen, Type::Int, 0},
        {SessionCount, Type::Int, 0},
        {IsGotWelcomeGift, Type::Text, std::nullopt},
        {IsRated, Type::Text, Text("false")},
        {IsFBShared, Type::Text, Text("false")},
        {FacebookUsed, Type::Text, Text("false")},
        {YoutubeUsed, Type::Text, Text("false")},
        {TwitterUsed, Type::Text, Text("false")},
        {InstagramUsed, Type::Text, Text("false")},
        {ScocialBtnType, Type::Int, 0},
        {LastShownMGIndex, Type::Int, -1},
        {IsGoogleAuthenticate, Type::Text, Text("false")},
        {NotificationTime, Type::Text, std::nullopt},
        {firstTime, Type::Text, std::nullopt},
        {LastUsedNotificationID, Type::Int, 0},
    };
    return table;
}
