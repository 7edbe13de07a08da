/*
 * Checks which store the static Prefs calls reach: the one handed to Use, or an internal memory
 * store when there is none. Each test calls Use before anything else on Prefs, so it does not
 * depend on the choice an earlier test left.
 */
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace {

TEST(Prefs, WithoutAStoreCallsGoToAnInternalMemoryStore) {
    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::Store().persistent());
    Prefs::SetInt("Prefs.internal", 9);
    Prefs::SetFloat("Prefs.internal.f", 0.25f);
    Prefs::SetString("Prefs.internal.t", "x");
    EXPECT_EQ(Prefs::GetInt("Prefs.internal"), 9);
    EXPECT_EQ(Prefs::GetFloat("Prefs.internal.f"), 0.25f);
    EXPECT_EQ(Prefs::GetString("Prefs.internal.t"), "x");
    EXPECT_TRUE(Prefs::HasKey("Prefs.internal"));
}

TEST(Prefs, EachRuntimeHasAnInternalStoreOfItsOwn) {
    Prefs::Use(nullptr);
    {
        Runtime runtime;
        Prefs::SetInt("Prefs.runtime", 4);
        EXPECT_EQ(Prefs::GetInt("Prefs.runtime"), 4);
    }
    // Created only after the first runtime is gone, so a value that outlived it would show up
    // here.
    Runtime next;
    EXPECT_FALSE(Prefs::HasKey("Prefs.runtime"));
}

TEST(Prefs, CallsGoToTheStoreInUse) {
    auto store = KeyValueStore::InMemory();
    Prefs::Use(store.get());
    Prefs::SetString("PlayerName", "Rani");
    EXPECT_EQ(store->GetString("PlayerName"), "Rani");
    store->SetInt("Laps", 3);
    EXPECT_EQ(Prefs::GetInt("Laps"), 3);

    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("PlayerName"));
}

TEST(Prefs, AStoreDestroyedWhileInUseIsDroppedNotLeftDangling) {
    Prefs::Use(nullptr);
    // Remembers the address, so the test can tell that Prefs returns to this same internal store.
    const KeyValueStore* internal = &Prefs::Store();
    auto store = KeyValueStore::InMemory();
    store->SetInt("Laps", 3);
    Prefs::Use(store.get());
    // Destroyed without a call to Use(nullptr) first, which is the case under test.
    store.reset();
    EXPECT_EQ(&Prefs::Store(), internal);
    EXPECT_EQ(Prefs::GetInt("Laps", 5), 5);
}

}  // namespace
