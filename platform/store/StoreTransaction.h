#pragma once
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"

// Writes to the profile (through Prefs) made while one of these lives are committed together when
// it ends, or not at all: a kill between them cannot leave half of a race result or a purchase.
// Transactions nest; the outermost one commits.
class StoreTransaction {
public:
    StoreTransaction() : store_(Prefs::Store()) { store_.BeginTransaction(); }
    ~StoreTransaction() { store_.CommitTransaction(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    KeyValueStore& store_;
};
