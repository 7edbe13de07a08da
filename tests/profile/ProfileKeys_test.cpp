/*
 * Pins down the spelling of the profile's keys and the rules by which a stored value counts as a
 * flag. Depending on the key, a flag is an int equal to 1, the text "true", the text "True", or
 * the mere presence of the key. The flag tests write to the store directly and read through
 * ProfileKeys, which sees the same store because the fixture hands it to Prefs.
 */
#include "profile/ProfileKeys.h"

#include <set>

#include "tests/profile/FreshProfile.h"

namespace {

// Existing profiles hold these exact texts, misspellings included.
TEST(ProfileKeys, CompositeKeysAreSpelledAsSaved) {
    // Number and name are joined without a separator and spaces are kept. The vehicle keys put the
    // number before the name, the best time keys after it.
    const std::pair<std::string, std::string> cases[] = {
        {ProfileKeys::CarsUnlocked(1), "CarsUnlcoked_1"},
        {ProfileKeys::CarsUnlocked(12), "CarsUnlcoked_12"},
        {ProfileKeys::BodyColor(4, "Rani"), "BodyColor4Rani"},
        {ProfileKeys::CurrentBodyColor("Rani"), "CurrentBodyColorRani"},
        {ProfileKeys::VehicleRim(12, "Rani"), "VehicleRim12Rani"},
        {ProfileKeys::CurrentRim("Rani"), "CurrentRimRani"},
        {ProfileKeys::BodyColor(0, "Tuk Tuk"), "BodyColor0Tuk Tuk"},
        {ProfileKeys::BestTime("Circuit", 7), "BestTimeCircuit7"},
        {ProfileKeys::BestTimeFloat("Checkpoints", 30), "BestTimeFloatCheckpoints30"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(ProfileKeys, TheKnownKeysAreExactlyTheGamesFixedKeys) {
    const std::set<std::string_view> expected = {
        "STORECOINS", "LBScore", "Currency", "LevelsUnlcoked_Circuit", "LevelsUnlcoked_LapKnockOut",
        "LevelsUnlcoked_CheckPoints", "TimeTrialUnlocked", "ElimiationUnlocked", "SelectedVehicle",
        "PlayerVehicle", "RaceType", "AiDifficulty", "Opponents", "Laps", "PlayerName", "MasterVolume",
        "GraphicLevel", "MobileControlType", "AutoAcceleration", "EnableFullScreen", "SessionCount",
        "IsGotWelcomeGift", "IsRated", "IsFBShared", "FacebookUsed", "YoutubeUsed", "TwitterUsed",
        "InstagramUsed", "ScocialBtnType", "LastShownMGIndex", "IsGoogleAuthenticate", "NotificationTime",
        "firstTime", "LastUsedNotificationID",
    };
    std::set<std::string_view> known;
    for (const ProfileKeys::KnownKey& key : ProfileKeys::Known()) {
        // A set drops duplicates silently, so without this check a key listed twice would still
        // pass the comparison at the end.
        EXPECT_TRUE(known.insert(key.key).second) << "listed twice: " << key.key;
        if (key.absent) {
            // The fallback's position among the variant's alternatives must equal the number of
            // the key's type, so reordering either the alternatives or the enumerators breaks
            // this.
            EXPECT_EQ(key.absent->index(), static_cast<size_t>(key.type)) << key.key;
        }
    }
    EXPECT_EQ(known, expected);
}

using ProfileFlags = FreshProfile;

TEST_F(ProfileFlags, AnIntFlagIsSetOnlyByOne) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 0);
    store->SetInt("d", -1);
    store->SetString("e", "1");
    EXPECT_TRUE(ProfileKeys::IntFlag("a"));
    // Being nonzero is not enough, as 2 and -1 show, and the text "1" does not count as the int 1.
    for (const char* key : {"b", "c", "d", "e", "absent"}) EXPECT_FALSE(ProfileKeys::IntFlag(key)) << key;
}

TEST_F(ProfileFlags, ATextFlagIsSetOnlyByExactlyTrue) {
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"True", false}, {"TRUE", false}, {"false", false}, {"true ", false}, {"", false},
    };
    for (const auto& [text, set] : cases) {
        store->SetString("IsRated", text);
        EXPECT_EQ(ProfileKeys::TextFlag("IsRated"), set) << '"' << text << '"';
    }
    store->SetInt("IsRated", 1);
    // The int 1 would set an int flag, but a text flag needs the text.
    EXPECT_FALSE(ProfileKeys::TextFlag("IsRated"));
    EXPECT_FALSE(ProfileKeys::TextFlag("FacebookUsed"));

    ProfileKeys::SetTextFlag("FacebookUsed", true);
    EXPECT_EQ(store->GetString("FacebookUsed"), "true");
    ProfileKeys::SetTextFlag("FacebookUsed", false);
    EXPECT_EQ(store->GetString("FacebookUsed"), "false");
}

TEST_F(ProfileFlags, AutoAccelerationIsOnOnlyForCapitalisedTrue) {
    EXPECT_FALSE(ProfileKeys::AutoAccelerationOn());
    store->SetString("AutoAcceleration", "true");
    // This key has the opposite spelling rule to the text flags. Written with SetTextFlag it would
    // hold "true" and read as off, so it has to go through SetAutoAcceleration.
    EXPECT_FALSE(ProfileKeys::AutoAccelerationOn());
    store->SetString("AutoAcceleration", "True");
    EXPECT_TRUE(ProfileKeys::AutoAccelerationOn());

    ProfileKeys::SetAutoAcceleration(false);
    EXPECT_EQ(store->GetString("AutoAcceleration"), "False");
    ProfileKeys::SetAutoAcceleration(true);
    EXPECT_EQ(store->GetString("AutoAcceleration"), "True");
}

TEST_F(ProfileFlags, APresenceFlagCountsTheKeyNotItsText) {
    EXPECT_FALSE(ProfileKeys::IsPresent("firstTime"));
    store->SetString("firstTime", "false");
    // Storing "false" does not clear such a flag; the key itself would have to go.
    EXPECT_TRUE(ProfileKeys::IsPresent("firstTime"));

    // The welcome gift is read both ways: by presence, and as a text flag.
    store->SetString("IsGotWelcomeGift", "false");
    EXPECT_TRUE(ProfileKeys::IsPresent("IsGotWelcomeGift"));
    EXPECT_FALSE(ProfileKeys::TextFlag("IsGotWelcomeGift"));
}

TEST_F(ProfileFlags, AFreshProfileReadsAsANewPlayer) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    PlayerData::LoadCurrency();  // as the garage does when it first loads
    EXPECT_EQ(PlayerData::currency, 100000);
    // The 1 is the default passed by the caller, so a new player has the first level without
    // anything being stored.
    EXPECT_EQ(Prefs::GetInt(ProfileKeys::LevelsUnlcoked_Circuit, 1), 1);
    EXPECT_FALSE(ProfileKeys::IntFlag(ProfileKeys::TimeTrialUnlocked));
    EXPECT_FALSE(ProfileKeys::IntFlag(ProfileKeys::ElimiationUnlocked));
    EXPECT_FALSE(ProfileKeys::IntFlag(ProfileKeys::CarsUnlocked(2)));
    EXPECT_FALSE(ProfileKeys::AutoAccelerationOn());
    EXPECT_FALSE(ProfileKeys::TextFlag(ProfileKeys::IsRated));
}

}  // namespace
