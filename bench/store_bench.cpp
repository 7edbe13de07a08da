// Reads and writes per second on a file-backed profile store in /tmp. Reads come from the store's
// in-memory copy; every write is a committed, synced SQLite transaction, so writes/s is bounded by
// the disk's fsync rate.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace {

// Each benchmark builds its own BenchStore, whose constructor fills kKeys integer and kKeys text
// entries, then walks a key list made by Keys round and round in the timed loop. Filling the store
// and formatting the key names therefore stay outside the measurement. The two write benchmarks
// first ask fileBacked() and skip themselves when it is false, while the read benchmarks run
// either way.
constexpr int kKeys = 64;  // about the size of a played profile

// A fresh store in its own temporary directory, removed with it.
class BenchStore {
public:
    BenchStore() {
        // mkdtemp writes the generated name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/rr-store-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        directory_ = pattern;
        store_ = KeyValueStore::Open(directory_);
        for (int i = 0; i < kKeys; ++i) {
            store_->SetInt(IntKey(i), i);
            store_->SetString(TextKey(i), "value " + std::to_string(i));
        }
    }
    ~BenchStore() {
        // Closed by hand because members are destroyed only after this body, which would delete
        // the directory under an open store.
        store_.reset();
        std::filesystem::remove_all(directory_);
    }
    KeyValueStore* operator->() { return store_.get(); }
    bool fileBacked() const { return store_->persistent(); }

    static std::string IntKey(int i) { return "CarsUnlcoked_" + std::to_string(i); }
    static std::string TextKey(int i) { return "BestTimeCircuit" + std::to_string(i); }

private:
    std::filesystem::path directory_;
    std::unique_ptr<KeyValueStore> store_;
};

// Takes a plain function pointer, which IntKey and TextKey fit because they are static. Entry i is
// the name the constructor filled, so reads find stored values.
std::vector<std::string> Keys(std::string (*name)(int)) {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(name(i));
    return keys;
}

void BM_ReadInt(benchmark::State& state) {
    BenchStore store;
    const std::vector<std::string> keys = Keys(&BenchStore::IntKey);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    BenchStore store;
    const std::vector<std::string> keys = Keys(&BenchStore::TextKey);
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString(keys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadString);

void BM_WriteInt(benchmark::State& state) {
    BenchStore store;
    if (!store.fileBacked()) return state.SkipWithError("the store runs from memory");
    const std::vector<std::string> keys = Keys(&BenchStore::IntKey);
    int i = 0;
    for (auto _ : state) {
        // The key wraps after 64 writes but the value keeps growing: i = 64 puts 64 over the 0
        // under the first key.
        store->SetInt(keys[i % kKeys], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Rates use wall time, since a thread waiting for the disk uses hardly any CPU time.
BENCHMARK(BM_WriteInt)->UseRealTime();

void BM_WriteString(benchmark::State& state) {
    BenchStore store;
    if (!store.fileBacked()) return state.SkipWithError("the store runs from memory");
    const std::vector<std::string> keys = Keys(&BenchStore::TextKey);
    const std::string value = "01:23:45";
    int i = 0;
    for (auto _ : state) store->SetString(keys[i++ % kKeys], value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteString)->UseRealTime();

}  // namespace
