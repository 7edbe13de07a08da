/*
 * Checks the coins and the score, each held under a stored key and cached in a static member.
 * AddCoins raises both, ReduceCoins touches the coins alone and AddScore the score alone. Some
 * tests change the store behind the cache to show that an operation reads the stored value first.
 */
#include "profile/StoreManager.h"

#include <limits>

#include "platform/store/Prefs.h"
#include "tests/profile/FreshProfile.h"

namespace {

using StoreManagerTest = FreshProfile;

TEST_F(StoreManagerTest, AFreshProfileHasNoCoinsAndNoScore) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_EQ(StoreManager::GetScore(), 0);
    EXPECT_EQ(StoreManager::KEY_COINS, "STORECOINS");
    EXPECT_EQ(StoreManager::LB_Score, "LBScore");
}

TEST_F(StoreManagerTest, CreditedCoinsCountTowardsTheScoreAndSpentOnesDoNotTakeItBack) {
    StoreManager::AddCoins(200);
    EXPECT_EQ(store->GetInt("STORECOINS"), 200);
    EXPECT_EQ(store->GetInt("LBScore"), 200);

    StoreManager::ReduceCoins(150);
    EXPECT_EQ(store->GetInt("STORECOINS"), 50);
    EXPECT_EQ(store->GetInt("LBScore"), 200);
    EXPECT_EQ(StoreManager::Coins, 50);
    EXPECT_EQ(StoreManager::Score, 200);

    StoreManager::AddScore(5);
    EXPECT_EQ(StoreManager::GetScore(), 205);
    EXPECT_EQ(StoreManager::GetCoins(), 50);
}

TEST_F(StoreManagerTest, EveryOperationStartsFromTheStoredValueNotTheCachedOne) {
    StoreManager::AddCoins(10);                // caches 10 / 10
    store->SetInt("STORECOINS", 1000);         // written elsewhere
    store->SetInt("LBScore", 3000);
    // Starting from the cached 10 would give -90; the stored 1000 gives 900.
    StoreManager::ReduceCoins(100);
    EXPECT_EQ(store->GetInt("STORECOINS"), 900);
    StoreManager::AddCoins(1);
    EXPECT_EQ(store->GetInt("STORECOINS"), 901);
    EXPECT_EQ(store->GetInt("LBScore"), 3001);

    store->SetInt("STORECOINS", 7);
    EXPECT_EQ(StoreManager::GetCoins(), 7);
    EXPECT_EQ(StoreManager::Coins, 7);
}

TEST_F(StoreManagerTest, SpendingMoreThanTheBalanceLeavesItNegative) {
    StoreManager::ReduceCoins(30);
    // Nothing compares the amount with the balance, so a caller that must not overdraw has to
    // check first.
    EXPECT_EQ(StoreManager::GetCoins(), -30);
    EXPECT_EQ(StoreManager::GetScore(), 0);
}

TEST_F(StoreManagerTest, BalancesStopAtTheIntRangeInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    store->SetInt("STORECOINS", kMax - 1);
    store->SetInt("LBScore", kMax);
    StoreManager::AddCoins(5);
    EXPECT_EQ(store->GetInt("STORECOINS"), kMax);
    EXPECT_EQ(store->GetInt("LBScore"), kMax);

    store->SetInt("STORECOINS", kMin + 1);
    StoreManager::ReduceCoins(5);
    EXPECT_EQ(store->GetInt("STORECOINS"), kMin);
    // The coins stand at kMin, so kMin - kMin is 0. Turning this into a credit by negating the
    // amount would overflow, because -kMin does not fit an int.
    StoreManager::ReduceCoins(kMin);  // spending a negative amount credits
    EXPECT_EQ(store->GetInt("STORECOINS"), 0);
}

}  // namespace
