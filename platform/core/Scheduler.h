#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

class Clock;
class Component;

// Runs the timed sequences and delayed calls of all components, on the runtime's clock.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // --- timed sequences ---
    SequenceId Start(Component& owner, Coroutine sequence);
    void Stop(SequenceId id);
    void StopAll(const Component& owner);
    // Resumes every sequence whose wait is over; sequences of dead or inactive owners are dropped.
    void ResumeSequences();
    int runningSequences() const { return static_cast<int>(sequences_.size()); }

    // --- delayed calls (game time) ---
    void Invoke(Component& owner, std::string_view name, double delay, double repeatRate);
    void CancelInvoke(const Component& owner);
    void CancelInvoke(const Component& owner, std::string_view name);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;
    // Runs the calls that are due; a call made this frame runs on a later frame at the earliest.
    void RunDelayedCalls();

    void Clear();

private:
    struct Sequence {
        SequenceId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Coroutine root;
    };
    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double repeatRate;  // 0 for a single call
        std::uint64_t createdFrame;
        bool cancelled = false;
    };
    bool WaitIsOver(const SequenceWait& wait) const;
    void Compact();

    const Clock& clock_;
    std::vector<Sequence> sequences_;
    std::vector<DelayedCall> calls_;
    SequenceId nextId_ = 1;
    bool resuming_ = false;
};
