#pragma once
#include <string_view>

#include "profile/ProfileKeys.h"

// The coin purse: the coin balance shown everywhere, and the score total sent to the leaderboard
// (every coin ever credited). Every operation re-reads its key first; the store is the truth and
// the members only remember the last value seen. Balances are not clamped at zero: callers check
// the balance before spending.
class StoreManager {
public:
    static int Coins;  // coins, last balance read or written; 0 in every new runtime
    static int Score;  // coins, last score total read or written; 0 in every new runtime

    static constexpr std::string_view KEY_COINS = ProfileKeys::STORECOINS;
    static constexpr std::string_view LB_Score = ProfileKeys::LBScore;

    static int GetCoins();
    // Credits the score total, then the coin balance.
    static void AddCoins(int coinscount);
    // Spends coins; the score total does not shrink.
    static void ReduceCoins(int coinscount);
    static void AddScore(int Value);
    static int GetScore();
};
