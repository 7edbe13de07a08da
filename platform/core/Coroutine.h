#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

// Timed sequences are C++20 coroutines returning Coroutine and started with
// Component::StartCoroutine. Inside one:
//   co_await WaitForSeconds(2);          // game time: stands still while the time scale is 0
//   co_await WaitForSecondsRealtime(1);  // real time
//   co_await NextFrame();                // resumes in the next frame
//   co_await WaitUntil([&] { return ready; });
//   co_await OtherSequence();            // runs another sequence to its end, then goes on
// A wait started in one frame resumes on the first later frame at which its time has passed.
// Write sequences as member functions (or free functions taking Refs): a lambda's captures do not
// live as long as the coroutine frame does.

using SequenceId = std::uint64_t;

struct SequenceWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::None;
    double seconds = 0;       // for the two timed kinds
    double startTime = 0;     // clock reading when the wait began
    std::uint64_t startFrame = 0;
    std::function<bool()> until;
};

class Coroutine {
public:
    struct promise_type {
        SequenceWait wait;
        std::coroutine_handle<promise_type> child;   // nested sequence being awaited
        std::coroutine_handle<promise_type> parent;  // sequence awaiting this one

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    // A nested sequence hands control straight back to the one awaiting it.
                    if (auto parent = self.promise().parent) {
                        parent.promise().child = {};
                        return parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    // The innermost sequence currently running (this one unless it awaits a nested one).
    Handle Innermost() const;

    // Awaiting a Coroutine runs it at once as a nested sequence.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                parent.promise().child = child;
                parent.promise().wait = {};
                child.promise().parent = parent;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle_};
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace sequence_detail {
// Clock readings for the awaitables; provided by the runtime.
double GameTime();
double RealTime();
std::uint64_t FrameCount();

struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        wait.startFrame = FrameCount();
        if (wait.kind == SequenceWait::Kind::GameSeconds) wait.startTime = GameTime();
        if (wait.kind == SequenceWait::Kind::RealSeconds) wait.startTime = RealTime();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace sequence_detail

inline sequence_detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{SequenceWait::Kind::GameSeconds, seconds, 0, 0, {}}};
}
inline sequence_detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{SequenceWait::Kind::RealSeconds, seconds, 0, 0, {}}};
}
inline sequence_detail::WaitAwaiter NextFrame() { return {{SequenceWait::Kind::NextFrame, 0, 0, 0, {}}}; }
inline sequence_detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Until, 0, 0, 0, std::move(condition)}};
}
