// Component lifecycle bookkeeping and the coroutines a component owns.
#include "engine/Component.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

// Keeps a component's lifecycle callbacks in step with its enabled flag and its object's active
// state, and runs its coroutines and delayed calls. SyncLifecycle compares the wanted state with
// onEnableDelivered_ and sends OnEnable or OnDisable only when they differ; RunDestroyCallbacks
// ends the cycle. Running bodies may change the vectors they are stored in, so stopping marks an
// entry and erasing waits until the busy counter is back at 0. Coroutine ids come from one counter
// shared by all components and start at 1, which leaves 0 to mean "not started".
CoroutineId NextCoroutineId() {
    static CoroutineId next = 0;
    return ++next;
}

}  // namespace

Component::~Component() = default;

GameObject& Component::gameObject() const {
    assert(owner_ != nullptr && "a component used before it was added to an object");
    return *owner_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enable) {
    if (enabled_ == enable) return;
    enabled_ = enable;
    SyncLifecycle();
}

// Can be called repeatedly: when nothing has changed, no callback is sent. Each flag is set before
// its callback runs, so a nested SetEnabled inside the callback sees the new state and cannot
// deliver the same callback twice.
void Component::SyncLifecycle() {
    if (owner_ == nullptr || destroyed_) return;
    if (!owner_->activeInHierarchy()) {
        World::Shared().components().Remove(*this);
        if (onEnableDelivered_) {
            onEnableDelivered_ = false;
            OnDisable();
        }
        return;
    }
    // Being listed and getting Awake depend on the object being active, not on enabled_. A
    // disabled component on an active object is awoken here, and its OnEnable waits for
    // SetEnabled(true).
    World::Shared().components().Add(*this);
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the state; read it again.
    const bool wanted = enabled_ && !destroyed_ && owner_->activeInHierarchy();
    if (wanted && !onEnableDelivered_) {
        onEnableDelivered_ = true;
        OnEnable();
    } else if (!wanted && onEnableDelivered_) {
        onEnableDelivered_ = false;
        OnDisable();
    }
}

void Component::RunDestroyCallbacks() {
    if (destroyed_) return;
    StopAllCoroutines();
    CancelInvoke();
    if (onEnableDelivered_) {
        onEnableDelivered_ = false;
        OnDisable();
    }
    // Set only after OnDisable. From here on SyncLifecycle returns at once, so OnDestroy cannot
    // bring the component back to life by enabling it, and a second RunDestroyCallbacks does
    // nothing.
    destroyed_ = true;
    World::Shared().components().Remove(*this);
    if (awoken_) OnDestroy();
}

CoroutineId Component::StartCoroutine(Coroutine sequence) {
    if (!sequence.valid() || sequence.done()) return 0;
    if (owner_ == nullptr || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                                 owner_ != nullptr ? owner_->name() : std::string("?")));
        return 0;
    }
    const CoroutineId id = NextCoroutineId();
    // Stored before the body runs, so a StopAllCoroutines called from inside the body marks this
    // slot too, and it is dropped once the body has returned.
    coroutines_.push_back(CoroutineSlot{id, std::move(sequence), false});
    // The body may start or stop coroutines of this component; slots are found again by id afterwards.
    {
        Coroutine& started = coroutines_.back().sequence;
        ++coroutineBusy_;
        try {
            started.Begin();
        } catch (...) {
            // The count must come back down on this path as well; left above 0, it would keep
            // CompactCoroutines from ever erasing a slot again.
            --coroutineBusy_;
            throw;
        }
        --coroutineBusy_;
    }
    auto it = std::find_if(coroutines_.begin(), coroutines_.end(), [&](const auto& s) { return s.id == id; });
    if (it != coroutines_.end() && it->sequence.done()) {
        // Finished (or failed) before its first wait: report a failure to the caller.
        Coroutine finished = std::move(it->sequence);
        // The sequence was moved out first so that its failure outlives the slot, which compaction
        // may erase before the rethrow. The mark gets the slot removed later if another body is
        // still running now.
        it->stopped = true;
        CompactCoroutines();
        finished.RethrowIfFailed();
    } else {
        CompactCoroutines();
    }
    return id;
}

void Component::StopCoroutine(CoroutineId id) {
    for (auto& slot : coroutines_) {
        if (slot.id == id) slot.stopped = true;
    }
    CompactCoroutines();
}

void Component::StopAllCoroutines() {
    for (auto& slot : coroutines_) slot.stopped = true;
    CompactCoroutines();
}

// Stopped and finished slots can linger while a body runs, so the size of the vector would count
// too many.
std::size_t Component::runningCoroutineCount() const {
    return static_cast<std::size_t>(std::count_if(coroutines_.begin(), coroutines_.end(), [](const auto& s) {
        return !s.stopped && !s.sequence.done();
    }));
}

void Component::CompactCoroutines() {
    // A coroutine body may be on the stack right now; its frame is destroyed only once nothing runs.
    if (coroutineBusy_ > 0) return;
    std::erase_if(coroutines_, [](const CoroutineSlot& s) { return s.stopped || s.sequence.done(); });
}

void Component::ResumeCoroutines() {
    if (coroutines_.empty()) return;
    // While this is above 0 no slot is erased, so indexes stay valid and a body that stops itself
    // is not destroyed in the middle of its own run.
    ++coroutineBusy_;
    // Index loop: a resumed body may start more coroutines here (they wait for the next frame).
    const std::size_t count = coroutines_.size();
    for (std::size_t i = 0; i < count && i < coroutines_.size(); ++i) {
        if (coroutines_[i].stopped || !coroutines_[i].sequence.ReadyToResume()) continue;
        const CoroutineId id = coroutines_[i].id;
        try {
            coroutines_[i].sequence.Resume();
            // The vector may have grown; find the slot again before looking at the result.
            auto it = std::find_if(coroutines_.begin(), coroutines_.end(),
                                   [&](const auto& s) { return s.id == id; });
            if (it != coroutines_.end()) it->sequence.RethrowIfFailed();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Coroutine of '{}' failed: {}", gameObject().name(), e.what()));
        } catch (...) {
            Log::Error(fmt::format("Coroutine of '{}' failed with an unknown error", gameObject().name()));
        }
    }
    --coroutineBusy_;
    CompactCoroutines();
}

// The interval of 0 marks a one-time call. The frame number makes RunDueCalls skip it in the
// current frame, so even a delay of 0 waits for a later one.
void Component::Invoke(std::string name, std::function<void()> call, float delaySeconds) {
    calls_.push_back({std::move(name), std::move(call),
                      Time::timeAsDouble() + static_cast<double>(delaySeconds), 0.0f, Time::frameCount(),
                      false});
}

void Component::InvokeRepeating(std::string name, std::function<void()> call, float delaySeconds,
                                float intervalSeconds) {
    assert(intervalSeconds > 0.0f && "InvokeRepeating needs an interval above 0");
    calls_.push_back({std::move(name), std::move(call),
                      Time::timeAsDouble() + static_cast<double>(delaySeconds), intervalSeconds,
                      Time::frameCount(), false});
}

void Component::CancelInvoke(std::string_view name) {
    for (auto& c : calls_) {
        if (c.name == name) c.cancelled = true;
    }
    // During RunDueCalls the entries stay in place, because that loop works by index; it erases
    // the marked ones when it ends.
    if (callsBusy_ == 0) std::erase_if(calls_, [](const PendingCall& c) { return c.cancelled; });
}

void Component::CancelInvoke() {
    for (auto& c : calls_) c.cancelled = true;
    if (callsBusy_ == 0) calls_.clear();
}

bool Component::IsInvoking(std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const auto& c) { return !c.cancelled && c.name == name; });
}

void Component::RunDueCalls() {
    if (calls_.empty()) return;
    // The small margin lets a call run in the frame that reaches its due time even when
    // floating-point sums end up a hair short.
    const double now = Time::timeAsDouble() + 1e-6;
    const std::int64_t frame = Time::frameCount();
    ++callsBusy_;
    // Index loop over the calls present now: a call may set or cancel others.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count && i < calls_.size(); ++i) {
        if (calls_[i].cancelled || calls_[i].setInFrame >= frame || calls_[i].due > now) continue;
        // Copied because the call may add further calls, and a growing vector would move the
        // function away while it is running.
        std::function<void()> call = calls_[i].call;
        if (calls_[i].interval > 0.0f) {
            // Counted from the previous due time, not from now, so lateness does not add up: with
            // an interval of 0.5, a call due at 2.0 but run at 2.1 is next due at 2.5. After a
            // long gap the missed runs follow one per frame until the due time has caught up.
            calls_[i].due += static_cast<double>(calls_[i].interval);
        } else {
            // Marked before the call runs, so IsInvoking no longer counts this entry inside it,
            // and the call can set itself again under the same name as a new entry.
            calls_[i].cancelled = true;
        }
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Delayed call of '{}' failed: {}", gameObject().name(), e.what()));
        }
    }
    --callsBusy_;
    if (callsBusy_ == 0) std::erase_if(calls_, [](const PendingCall& c) { return c.cancelled; });
}

}  // namespace engine
