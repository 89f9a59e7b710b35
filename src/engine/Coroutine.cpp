// Wake conditions of timed sequences and the stepping of a coroutine chain.
#include "engine/Coroutine.h"

#include <cassert>

#include "engine/Time.h"

namespace engine {
namespace {

// Clock readings are summed frame deltas; a waiting time that is reached up to rounding counts as reached.
constexpr double kClockTolerance = 1e-6;

// Follows the child links down to the coroutine that is really suspended: if A awaits B and B
// awaits C, A's handle leads to C. Awaiter sets each link when it suspends the parent and clears
// it when the parent goes on. The handle passed in must not be null.
Coroutine::Handle Innermost(Coroutine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

bool WakeCondition::Ready() const {
    switch (kind) {
        case Kind::None:
            return true;
        case Kind::ScaledTime:
            // The frame test matters for short waits: Wait(0) stores a time that is already
            // reached, yet still sleeps until the frame count has moved on.
            return Time::frameCount() > afterFrame && Time::timeAsDouble() + kClockTolerance >= until;
        case Kind::RealTime:
            return Time::frameCount() > afterFrame && Time::unscaledTimeAsDouble() + kClockTolerance >= until;
        case Kind::NextFrame:
            return Time::frameCount() > afterFrame;
        case Kind::Predicate:
            return predicate && predicate();
    }
    return true;
}

void Coroutine::Begin() {
    assert(handle_ && !handle_.done() && "Coroutine::Begin on an empty or finished sequence");
    handle_.resume();
}

bool Coroutine::ReadyToResume() const {
    if (done()) return false;
    return Innermost(handle_).promise().wake.Ready();
}

void Coroutine::Resume() {
    if (done()) return;
    Handle leaf = Innermost(handle_);
    // Cleared before resuming, because the body may reach its next wait inside resume() and store
    // a new condition here. Afterwards the leaf may be gone: when it finishes, its parent runs on
    // and can destroy its frame.
    leaf.promise().wake = WakeCondition{};
    leaf.resume();
}

void Coroutine::RethrowIfFailed() const {
    // Silent while the sequence still runs. For an awaited child this is called from
    // Awaiter::await_resume, so the failure surfaces in the parent's body at its co_await.
    if (handle_ && handle_.done() && handle_.promise().exception) {
        std::rethrow_exception(handle_.promise().exception);
    }
}

WakeAwaiter Wait(float seconds) {
    WakeCondition c;
    c.kind = WakeCondition::Kind::ScaledTime;
    c.until = Time::timeAsDouble() + static_cast<double>(seconds);
    c.afterFrame = Time::frameCount();
    return WakeAwaiter{std::move(c)};
}

WakeAwaiter WaitRealtime(float seconds) {
    WakeCondition c;
    c.kind = WakeCondition::Kind::RealTime;
    c.until = Time::unscaledTimeAsDouble() + static_cast<double>(seconds);
    c.afterFrame = Time::frameCount();
    return WakeAwaiter{std::move(c)};
}

WakeAwaiter NextFrame() {
    WakeCondition c;
    c.kind = WakeCondition::Kind::NextFrame;
    c.afterFrame = Time::frameCount();
    return WakeAwaiter{std::move(c)};
}

WakeAwaiter WaitUntil(std::function<bool()> predicate) {
    assert(predicate && "WaitUntil needs a predicate");
    WakeCondition c;
    c.kind = WakeCondition::Kind::Predicate;
    // No frame is recorded, since Ready looks only at the predicate for this kind and WakeAwaiter
    // may find it true without suspending at all.
    c.predicate = std::move(predicate);
    return WakeAwaiter{std::move(c)};
}

}  // namespace engine
