// A kill at any moment leaves on disk exactly the commits made before it (each commit is one
// SQLite transaction, atomic on its own), so replaying three career races' commits one at a time
// shows every profile a kill at a write point could leave behind.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedRace.h"
#include "tests/store/TempDirectory.h"

TEST(CareerKillSweep, NoKillAtAnyWritePointLeavesAHalfPaidResult) {
    TempDirectory profile;
    using Values = std::map<std::string, KeyValueStore::Value>;
    std::vector<Values> commits;  // what each commit wrote, in order
    KeyValueStore* store = nullptr;
    KeyValueStore::Options options;
    options.onCommit = [&](const std::vector<std::string>& keys) {
        Values written;
        for (const KeyValueStore::Entry& entry : store->Entries())
            if (std::find(keys.begin(), keys.end(), entry.key) != keys.end()) written[entry.key] = entry.value;
        commits.push_back(written);
    };
    auto opened = KeyValueStore::Open(profile.path(), options);
    store = opened.get();
    Engine engine(std::make_unique<HeadlessBackend>(), std::move(opened));
    GameScenes::Register(engine.runtime().scenes(), engine.runtime().resources());

    std::vector<int> paid;  // coins each level paid, in order
    for (int level = 1; level <= 3; ++level) {
        ScriptedRace::Options race;
        race.autopilot = true;
        race.mode = "Circuit";
        race.level = level;
        race.seed = 1;
        std::string error;
        const auto report = ScriptedRace::Run(engine, race, error);
        ASSERT_TRUE(report) << error;
        ASSERT_GT((*report)["coinsPaid"].get<int>(), 0) << "seed 1 wins level " << level;
        paid.push_back((*report)["coinsPaid"].get<int>());
    }

    // Each prefix of the commits is a profile a kill could leave. In it, every level opened has
    // been paid for, in full, score and balance alike, and nothing was paid that opened no level.
    Values disk;
    int halfApplied = 0;
    for (size_t k = 0; k <= commits.size(); ++k) {
        if (k > 0)
            for (const auto& [key, value] : commits[k - 1]) disk[key] = value;
        const auto number = [&](std::string_view key, int otherwise) {
            const auto it = disk.find(std::string(key));
            return it == disk.end() ? otherwise : std::get<int>(it->second);
        };
        const int opened = number(ProfileKeys::LevelsUnlcoked_Circuit, 1) - 1;
        int owed = 0;
        for (int i = 0; i < opened && i < static_cast<int>(paid.size()); ++i) owed += paid[static_cast<size_t>(i)];
        const bool whole = number(ProfileKeys::STORECOINS, 0) == owed && number(ProfileKeys::LBScore, 0) == owed;
        halfApplied += whole ? 0 : 1;
        EXPECT_TRUE(whole) << "after commit " << k << " of " << commits.size() << ": levels opened " << opened
                           << ", coins " << number(ProfileKeys::STORECOINS, 0) << ", score "
                           << number(ProfileKeys::LBScore, 0) << ", owed " << owed;
    }
    EXPECT_EQ(halfApplied, 0);
    EXPECT_GT(commits.size(), 10u);  // the sweep saw the races' own writes, not only the results
    RecordProperty("writePoints", static_cast<int>(commits.size()));
}
