/*
 * Checks the currency balance, which is held twice: in the static PlayerData::currency and in the
 * store under "Currency". The tests set one or both sides, call an operation and compare the
 * results. Which side is set matters, because DeductCurrency starts from the balance in memory
 * while AddCurrency starts from the stored one.
 */
#include "profile/PlayerData.h"

#include "tests/profile/FreshProfile.h"

namespace {

using PlayerDataTest = FreshProfile;

TEST_F(PlayerDataTest, TheFirstLoadCreatesTheStartingBalanceAndLaterLoadsReadIt) {
    PlayerData::LoadCurrency();
    EXPECT_EQ(PlayerData::currency, 100000);
    EXPECT_EQ(store->GetInt("Currency"), 100000);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Player data has been reset."));

    store->SetInt("Currency", 250);
    PlayerData::LoadCurrency();
    EXPECT_EQ(PlayerData::currency, 250);
    EXPECT_EQ(log.Count("Player data has been reset."), 1);
}

TEST_F(PlayerDataTest, AStoredBalanceOfZeroIsLoadedNotReset) {
    store->SetInt("Currency", 0);
    PlayerData::LoadCurrency();
    EXPECT_EQ(PlayerData::currency, 0);
    // A reset would log a line, so the empty log shows that zero counts as a stored balance and
    // not as a missing one.
    EXPECT_TRUE(log.lines().empty());
}

struct DeductCase {
    int balance;
    int amount;
    int expected;
};

class DeductCurrencyTest : public FreshProfile, public ::testing::WithParamInterface<DeductCase> {};

TEST_P(DeductCurrencyTest, SubtractsOnlyFromAPositiveBalanceAndAlwaysSaves) {
    PlayerData::currency = GetParam().balance;
    store->SetInt("Currency", 12345);  // stale: DeductCurrency works on the balance in memory
    PlayerData::DeductCurrency(GetParam().amount);
    EXPECT_EQ(PlayerData::currency, GetParam().expected);
    EXPECT_EQ(store->GetInt("Currency"), GetParam().expected);
}

// The check looks at the balance before the deduction, not at the amount: 300 is positive, so all
// 500 are taken and -200 remains, from which a further 10 takes nothing.
INSTANTIATE_TEST_SUITE_P(Balances, DeductCurrencyTest,
                         ::testing::Values(DeductCase{1000, 300, 700},
                                           DeductCase{300, 500, -200},   // may go below zero once
                                           DeductCase{-200, 10, -200},   // then nothing more is taken
                                           DeductCase{0, 10, 0}));

// A balance never loaded (a race before the garage) is the starting one, not the 0 in memory.
TEST_F(PlayerDataTest, AddCurrencyStartsFromTheStoredBalanceOrTheStartingOne) {
    PlayerData::currency = 0;
    PlayerData::AddCurrency(50);  // nothing stored yet
    EXPECT_EQ(store->GetInt("Currency"), 100050);
    EXPECT_EQ(PlayerData::currency, 100050);

    store->SetInt("Currency", 500);
    // Memory still holds 100050 here, so 550 can only come from the stored 500.
    PlayerData::AddCurrency(50);
    EXPECT_EQ(PlayerData::currency, 550);
    EXPECT_EQ(store->GetInt("Currency"), 550);
}

TEST_F(PlayerDataTest, ClearDataResetsOnlyTheCurrency) {
    store->SetInt("STORECOINS", 40);
    store->SetInt("LevelsUnlcoked_Circuit", 6);
    store->SetInt("Currency", 3);
    PlayerData::ClearData();
    EXPECT_EQ(PlayerData::currency, PlayerData::startingCurrency);
    EXPECT_EQ(store->GetInt("Currency"), 100000);
    EXPECT_EQ(store->GetInt("STORECOINS"), 40);
    EXPECT_EQ(store->GetInt("LevelsUnlcoked_Circuit"), 6);
    // The two untouched keys and "Currency" make three: the reset neither removes other keys nor
    // adds one.
    EXPECT_EQ(store->Entries().size(), 3u);
    EXPECT_EQ(log.Count("Player data has been reset."), 1);
}

TEST_F(PlayerDataTest, UnlockWritesOneUnderTheName) {
    PlayerData::Unlock("Tuk Tuk Turbo");
    EXPECT_EQ(store->GetInt("Tuk Tuk Turbo"), 1);
}

}  // namespace
