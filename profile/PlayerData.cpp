#include "profile/PlayerData.h"

#include "platform/core/Log.h"
#include "platform/core/StaticDefaults.h"
#include "platform/store/Prefs.h"
#include "profile/ClampToInt.h"
#include "profile/ProfileKeys.h"

int PlayerData::currency = 0;

namespace {
[[maybe_unused]] const bool kCurrencyRemembered = StaticDefaults::Remember(PlayerData::currency);
}  // namespace

void PlayerData::LoadCurrency() {
    if (Prefs::HasKey(ProfileKeys::Currency))
        currency = Prefs::GetInt(ProfileKeys::Currency);
    else
        ClearData();
}

void PlayerData::SaveCurrency() { Prefs::SetInt(ProfileKeys::Currency, currency); }

void PlayerData::AddCurrency(int amount) {
    // A profile that has never loaded its balance (a race before the garage) still starts with
    // the starting currency: the in-memory balance was never set.
    currency = ClampToInt(std::int64_t{Prefs::GetInt(ProfileKeys::Currency, startingCurrency)} + amount);
    SaveCurrency();
}

void PlayerData::DeductCurrency(int amount) {
    if (currency > 0) currency = ClampToInt(std::int64_t{currency} - amount);
    SaveCurrency();
}

void PlayerData::ClearData() {
    currency = startingCurrency;
    SaveCurrency();
    Log::Info("Player data has been reset.");
}

void PlayerData::Unlock(std::string_view name) { Prefs::SetInt(name, 1); }
