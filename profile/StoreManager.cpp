/*
 * Keeps the coin balance and the score total in step with the profile: each change reads the
 * stored value, adds or subtracts in 64 bits, clamps to int, then writes the result back and
 * leaves it in the static member.
 */
#include "profile/StoreManager.h"

#include "platform/core/StaticDefaults.h"
#include "platform/store/Prefs.h"
#include "platform/store/StoreTransaction.h"
#include "profile/ClampToInt.h"

int StoreManager::Coins = 0;
int StoreManager::Score = 0;

namespace {
[[maybe_unused]] const bool kPurseRemembered = StaticDefaults::Remember(StoreManager::Coins, StoreManager::Score);
}  // namespace

int StoreManager::GetCoins() {
    Coins = Prefs::GetInt(KEY_COINS, 0);
    return Coins;
}

// The balance does not stop at zero: spending 80 from 50 stores -30.
void StoreManager::ReduceCoins(int coinscount) {
    Coins = ClampToInt(std::int64_t{Prefs::GetInt(KEY_COINS, 0)} - coinscount);
    Prefs::SetInt(KEY_COINS, Coins);
}

void StoreManager::AddScore(int Value) {
    Score = ClampToInt(std::int64_t{Prefs::GetInt(LB_Score, 0)} + Value);
    Prefs::SetInt(LB_Score, Score);
}

void StoreManager::AddCoins(int coinscount) {
    const StoreTransaction credit;  // the score total and the balance move together
    AddScore(coinscount);
    Coins = ClampToInt(std::int64_t{Prefs::GetInt(KEY_COINS, 0)} + coinscount);
    Prefs::SetInt(KEY_COINS, Coins);
}

int StoreManager::GetScore() {
    Score = Prefs::GetInt(LB_Score, 0);
    return Score;
}
