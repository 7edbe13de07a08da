#pragma once
#include <string_view>

// The currency purse, spent in the garage on paint, rims and tracks and credited by race prizes;
// independent of the coins. `currency` stays in memory between calls (the garage reads it to test
// affordability); "Currency" in the profile is written after every change.
class PlayerData {
public:
    static constexpr int startingCurrency = 100000;  // currency of a new profile
    static int currency;  // currency, balance as last loaded or changed; 0 in every new runtime

    // Loads the balance, creating it at startingCurrency when the profile has none.
    static void LoadCurrency();
    static void SaveCurrency();
    // Adds to the stored balance (startingCurrency when none is stored yet) and saves.
    static void AddCurrency(int amount);
    // Subtracts from a positive balance (it may go below zero) and saves in every case.
    static void DeductCurrency(int amount);
    // Sets the balance back to startingCurrency and saves; touches nothing else.
    static void ClearData();
    // Marks a vehicle or track as unlocked: writes 1 under its name.
    static void Unlock(std::string_view name);
};
