/*
 * Checks the JSON text that DumpProfileJson makes of a store: "profile" names the source, "keys"
 * lists what is stored, and "absent" lists fixed keys that are not stored, with their fallback
 * values. Contents are compared after parsing, while number format and member order are checked on
 * the raw text.
 */
#include "profile/ProfileDump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/store/TempDirectory.h"

namespace {

using nlohmann::json;

TEST(ProfileDump, ListsEveryStoredKeySortedWithItsTypeAndValue) {
    auto store = KeyValueStore::InMemory();
    store->SetString("PlayerName", "Rani \"the\" Racer");
    store->SetInt("STORECOINS", -20);
    store->SetFloat("MasterVolume", 0.1f);
    store->SetInt("BodyColor4Rani", 1);

    const std::string text = DumpProfileJson(*store);
    const json dump = json::parse(text);
    EXPECT_EQ(dump["profile"], ":memory:");
    EXPECT_EQ(dump["keys"], json::parse(R"([
        {"key": "BodyColor4Rani", "type": "int", "value": 1},
        {"key": "MasterVolume", "type": "float", "value": 0.1},
        {"key": "PlayerName", "type": "text", "value": "Rani \"the\" Racer"},
        {"key": "STORECOINS", "type": "int", "value": -20}
    ])"));
    // Widened to double, 0.1f would print as 0.10000000149011612; the newline in the search text
    // shows that no more digits follow.
    EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << "floats print as stored:\n" << text;
    // Parsing sorts the members of an object by name, so only the text can show that "profile"
    // comes first.
    EXPECT_LT(text.find("\"profile\""), text.find("\"keys\""));
}

TEST(ProfileDump, ListsTheFixedKeysNotStoredWithWhatReadersUse) {
    auto store = KeyValueStore::InMemory();
    store->SetInt("STORECOINS", 5);
    const json absent = json::parse(DumpProfileJson(*store))["absent"];

    const auto find = [&](std::string_view key) {
        for (const json& item : absent)
            if (item["key"] == key) return item;
        // A null result means that the key is not listed. A listed key without a fallback, such as
        // PlayerVehicle, is still an object, with a null "value".
        return json();
    };
    EXPECT_TRUE(find("STORECOINS").is_null());
    EXPECT_EQ(find("Currency"), json::parse(R"({"key": "Currency", "type": "int", "value": 100000})"));
    EXPECT_EQ(find("LastShownMGIndex")["value"], -1);
    EXPECT_EQ(find("MasterVolume")["value"], 1.0);
    EXPECT_EQ(find("IsRated")["value"], "false");
    EXPECT_TRUE(find("PlayerVehicle")["value"].is_null());
    EXPECT_EQ(find("PlayerVehicle")["type"], "text");
}

TEST(ProfileDump, NamesTheDatabaseFileAndSurvivesTextsThatAreNotUtf8) {
    TempDirectory directory;
    auto store = KeyValueStore::Open(directory.path());
    // The byte 0xff cannot occur in UTF-8; the dump puts U+FFFD, the bytes ef bf bd, in its place.
    store->SetString("PlayerName", "bad \xff byte");
    const json dump = json::parse(DumpProfileJson(*store));
    EXPECT_EQ(dump["profile"], (directory.path() / "profile.db").string());
    EXPECT_EQ(dump["keys"][0]["value"], "bad \xef\xbf\xbd byte");
}

}  // namespace
