// Timed sequences written as C++20 coroutines: a Coroutine is started by a component and sleeps on
// Wait (scaled time), WaitRealtime, NextFrame, WaitUntil or another Coroutine between frames.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/Coro.h"

namespace engine {

// What the innermost suspended coroutine of a chain waits for before the frame loop resumes it.
struct WakeCondition {
    enum class Kind { None, ScaledTime, RealTime, NextFrame, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;           // clock reading (scaled or real) to reach
    std::int64_t afterFrame = 0;  // never resumed in the frame it suspended in
    std::function<bool()> predicate;

    [[nodiscard]] bool Ready() const;
};

// The return type of a timed sequence. Move-only; destroying it destroys the coroutine frame.
class Coroutine {
  public:
    struct promise_type {
        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        coro::coroutine_handle<promise_type> continuation;  // the coroutine awaiting this one
        coro::coroutine_handle<promise_type> child;         // the coroutine this one awaits
        WakeCondition wake;
        std::exception_ptr exception;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Destroy(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // True once the body has run to its end (or ended with an exception).
    [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }

    // Runs the body up to its first wait (or its end). Called once, by Component::StartCoroutine.
    void Begin();
    // True when the innermost awaited step is satisfied, so Resume may run the sequence on.
    [[nodiscard]] bool ReadyToResume() const;
    // Resumes the innermost suspended coroutine of the chain.
    void Resume();
    // Rethrows the exception that ended the body, if any.
    void RethrowIfFailed() const;

    // `co_await otherSequence` starts it at once and waits until it has finished.
    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Coroutine::Awaiter {
    Coroutine child;
    Handle parent;
    bool await_ready() const { return child.done(); }
    coro::coroutine_handle<> await_suspend(Handle h) {
        parent = h;
        child.handle_.promise().continuation = h;
        h.promise().child = child.handle_;
        return child.handle_;
    }
    void await_resume() {
        if (parent) parent.promise().child = {};
        child.RethrowIfFailed();
    }
};

inline Coroutine::Awaiter Coroutine::operator co_await() && {
    return Awaiter{std::move(*this), {}};
}

// Awaitable that sets the wake condition of the awaiting coroutine.
struct WakeAwaiter {
    WakeCondition condition;
    bool await_ready() const { return condition.kind == WakeCondition::Kind::Predicate && condition.Ready(); }
    void await_suspend(Coroutine::Handle h) { h.promise().wake = std::move(condition); }
    void await_resume() const {}
};

// Sleeps for `seconds` of scaled game time (never resumes while timeScale is 0). Always at least one frame.
[[nodiscard]] WakeAwaiter Wait(float seconds);
// Sleeps for `seconds` of unscaled time. Always at least one frame.
[[nodiscard]] WakeAwaiter WaitRealtime(float seconds);
// Resumes in the next frame, after Update.
[[nodiscard]] WakeAwaiter NextFrame();
// Goes on at once when the predicate already holds; otherwise checks it once per frame, after Update.
[[nodiscard]] WakeAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace engine
