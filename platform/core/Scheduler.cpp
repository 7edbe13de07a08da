/*
 * Keeps two lists that a frame's update works through: suspended coroutines, resumed when their
 * wait ends, and named calls, made when their due time comes. Callbacks from either list may
 * start, stop or cancel entries while the list is being walked. Removal is therefore a mark (a
 * reset owner or a cancelled flag), and the marked entries are erased once the walk is over. Both
 * walks fix their count at the start, so entries added meanwhile wait for a later pass.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace {
// Keeps float noise in summed frame deltas from holding a wait back by one frame.
constexpr double kTimeTolerance = 1e-6;

// A null owner, meaning dead or already stopped, counts as not running, so callers need no check
// of their own.
bool OwnerRunsSequences(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    sequences_.clear();
    calls_.clear();
}

// Returns 0 when nothing was started. Ids count up from 1, so 0 never names a sequence here.
SequenceId Scheduler::Start(Component& owner, Coroutine sequence) {
    if (!sequence.valid()) return 0;
    if (!OwnerRunsSequences(&owner)) {
        Log::Warning("StartCoroutine: '" + owner.name() + "' is inactive; the sequence does not start");
        return 0;
    }
    const SequenceId id = nextId_++;
    // Run at once up to the first wait, as a sequence started in an update expects.
    sequence.handle().resume();
    // A sequence that ended without waiting is not stored; its id is still returned but matches
    // nothing in Stop.
    if (sequence.done()) return id;
    sequences_.push_back({id, Ref<Component>(&owner), &owner, std::move(sequence)});
    return id;
}

// Resetting the owner is the stop mark. During ResumeSequences the entry must stay, since a
// sequence may stop itself and erasing it would destroy a coroutine that is still executing and
// shift the indices.
void Scheduler::Stop(SequenceId id) {
    for (Sequence& s : sequences_)
        if (s.id == id) s.owner.reset();
    if (!resuming_) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (Sequence& s : sequences_)
        if (s.ownerKey == &owner) s.owner.reset();
    if (!resuming_) Compact();
}

// No wait ends in the frame it began, not even one of zero seconds. With startTime 2.0 and seconds
// 0.5, a later frame passes once the clock reaches 2.5, less the tolerance. An empty until
// function counts as over.
bool Scheduler::WaitIsOver(const SequenceWait& wait) const {
    if (clock_.frameCount() <= wait.startFrame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::NextFrame: return true;
        case SequenceWait::Kind::GameSeconds:
            return clock_.timeAsDouble() - wait.startTime + kTimeTolerance >= wait.seconds;
        case SequenceWait::Kind::RealSeconds:
            return clock_.unscaledTimeAsDouble() - wait.startTime + kTimeTolerance >= wait.seconds;
        case SequenceWait::Kind::Until: return !wait.until || wait.until();
    }
    return true;
}

void Scheduler::ResumeSequences() {
    resuming_ = true;
    // Sequences started while resuming begin their waits this frame, so they are not looked at now.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        Sequence& s = sequences_[i];
        // An inactive owner ends its sequences for good; they are not paused until it is active
        // again.
        if (!OwnerRunsSequences(s.owner.get())) {
            s.owner.reset();
            continue;
        }
        // With nested coroutines the innermost one holds the current wait, so it is tested and
        // resumed instead of the root.
        Coroutine::Handle h = s.root.Innermost();
        if (!WaitIsOver(h.promise().wait)) continue;
        h.resume();
        // The resumed code may have started sequences (reallocating the list) or stopped this one.
        if (sequences_[i].root.done()) sequences_[i].owner.reset();
    }
    resuming_ = false;
    Compact();
}

void Scheduler::Compact() {
    std::erase_if(sequences_, [](const Sequence& s) { return !s.owner || s.root.done(); });
}

void Scheduler::Invoke(Component& owner, std::string_view name, double delay, double repeatRate) {
    if (repeatRate < 0) {
        Log::Warning("InvokeRepeating: negative repeat rate for '" + std::string(name) + "'; called once");
        repeatRate = 0;
    }
    // The due time is absolute game time, and a negative delay counts as zero. The frame number
    // makes even a zero delay wait for a later frame.
    calls_.push_back({Ref<Component>(&owner), &owner, std::string(name), clock_.timeAsDouble() + std::max(0.0, delay),
                      repeatRate, clock_.frameCount()});
}

// Only marks the calls, so a running call may cancel itself or others without moving the list
// under RunDelayedCalls.
void Scheduler::CancelInvoke(const Component& owner) {
    for (DelayedCall& c : calls_)
        if (c.ownerKey == &owner) c.cancelled = true;
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (DelayedCall& c : calls_)
        if (c.ownerKey == &owner && c.name == name) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner && c.ownerKey == &owner && c.name == name;
    });
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const DelayedCall& c) { return !c.cancelled && c.owner && c.ownerKey == &owner; });
}

// With due 1.0, repeatRate 0.5 and now 2.1, a repeating call runs three times (1.0, 1.5, 2.0) and
// is left due at 2.5.
void Scheduler::RunDelayedCalls() {
    const double now = clock_.timeAsDouble();
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        // Calls made by a call are appended; index access stays valid across that.
        if (calls_[i].cancelled || calls_[i].createdFrame >= clock_.frameCount()) continue;
        // A repeating call catches up on every due time within a long frame.
        while (!calls_[i].cancelled && calls_[i].due <= now + kTimeTolerance) {
            Component* owner = calls_[i].owner.get();
            if (!owner) {
                calls_[i].cancelled = true;
                break;
            }
            // The name is copied because the call may grow the list. The entry is advanced or
            // cancelled before the call, so a single call no longer shows in IsInvoking while it
            // runs, and a repeating one can cancel itself.
            const std::string name = calls_[i].name;
            if (calls_[i].repeatRate > 0)
                calls_[i].due += calls_[i].repeatRate;
            else
                calls_[i].cancelled = true;
            if (const auto* target = owner->FindInvokable(name))
                target->call(*owner);
            else
                Log::Warning("Invoke: '" + owner->name() + "' has no method named '" + name + "'");
        }
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}
