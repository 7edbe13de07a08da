#include "platform/core/StateSlots.h"

#include <atomic>

void StateSlots::Clear() {
    while (!created_.empty()) {
        // Moved out of its slot first, so no destructor reaches an object half destroyed.
        std::shared_ptr<void> slot = std::move(slots_[created_.back()]);
        created_.pop_back();
        slot.reset();
    }
}

std::size_t StateSlots::NextIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
