#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// One object of each type, made on first use and destroyed with the store: the process state of a
// runtime (its random generator, the surface materials, the number format, the game's own shared
// settings), so that a new runtime starts from a clean world. T must be default-constructible.
// Slots are destroyed in the reverse order of their creation. Main thread only.
class StateSlots {
public:
    StateSlots() = default;
    ~StateSlots() { Clear(); }
    StateSlots(const StateSlots&) = delete;
    StateSlots& operator=(const StateSlots&) = delete;

    // This store's T, made now if it has none yet.
    template <class T>
    T& Get() {
        const std::size_t index = IndexOf<T>();
        if (index >= slots_.size()) slots_.resize(index + 1);
        if (!slots_[index]) {
            slots_[index] = std::make_shared<T>();
            created_.push_back(index);
        }
        return *static_cast<T*>(slots_[index].get());
    }

    // Destroys every slot, the newest first.
    void Clear();

private:
    // A small dense number per type, the same in every store.
    template <class T>
    static std::size_t IndexOf() {
        static const std::size_t index = NextIndex();
        return index;
    }
    static std::size_t NextIndex();

    std::vector<std::shared_ptr<void>> slots_;  // by type index; shared_ptr<void> keeps T's deleter
    std::vector<std::size_t> created_;          // indices in creation order
};
