/*
 * Forwards each static call to one KeyValueStore picked at the moment of the call: the one given
 * to Use, or the current runtime's in-memory store while none is set. The selected store is a
 * plain pointer that is not owned here, so Release must clear it before that store goes away.
 */
#include "platform/store/Prefs.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace {
// The current runtime's own, so what one runtime wrote without a profile never reaches the next.
struct InternalStore {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::InMemory();
};
KeyValueStore*& CurrentStore() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

void Prefs::Use(KeyValueStore* store) { CurrentStore() = store; }

// StoreTransaction keeps this reference, so its begin and commit reach the same store even if Use
// switches in between.
KeyValueStore& Prefs::Store() {
    KeyValueStore* store = CurrentStore();
    return store ? *store : *Runtime::currentState<InternalStore>().store;
}

// The comparison matters: destroying a store that is no longer selected leaves its replacement in
// use.
void Prefs::Release(const KeyValueStore* store) {
    if (CurrentStore() == store) CurrentStore() = nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
