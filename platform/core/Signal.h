#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

// A list of listeners, each tied to an owner (an object or component): Emit calls the listeners
// whose owners still live, in the order they connected, and forgets the others. A lower layer
// publishes a Signal; the layers above it connect when they wake. Listeners may connect or the
// owner may die during an Emit: a listener connected during an Emit is first called by the next.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void Connect(const Trackable& owner, Listener listener) {
        listeners_.push_back({Ref<Trackable>(const_cast<Trackable*>(&owner)), std::move(listener)});
    }

    void Emit(Args... args) {
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied out: a listener may connect another and so move the list.
            if (!listeners_[i].owner) continue;
            Listener call = listeners_[i].call;
            call(args...);
        }
        std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    }

    // Listeners whose owners live.
    size_t listenerCount() const {
        size_t n = 0;
        for (const Entry& e : listeners_) n += e.owner ? 1 : 0;
        return n;
    }
    void DisconnectAll() { listeners_.clear(); }

private:
    struct Entry {
        Ref<Trackable> owner;
        Listener call;
    };
    std::vector<Entry> listeners_;
};
