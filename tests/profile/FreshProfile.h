#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "profile/PlayerData.h"
#include "profile/StoreManager.h"
#include "tests/support/LogCapture.h"

// Each test starts as a new player: an empty profile in use by Prefs and, in a runtime of its
// own, the purses' cached members as at launch.
class FreshProfile : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Use(store.get()); }

    Runtime runtime;
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
    LogCapture log;
};
