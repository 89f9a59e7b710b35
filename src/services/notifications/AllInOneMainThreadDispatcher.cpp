// The main-thread dispatcher's queue, its per-frame drain and the instance bookkeeping.
#include "services/notifications/AllInOneMainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace blockhat {
namespace {

// Made once per process and shared by every dispatcher object.
// Each queued action gets the dispatcher that drains it, so Enqueue never touches the object it is
// called on (a worker may call it while the main thread tears things down).
struct ExecutionQueue {
    std::recursive_mutex lock;
    std::deque<std::function<void(AllInOneMainThreadDispatcher&)>> actions;
};

ExecutionQueue& TheQueue() {
    static ExecutionQueue queue;
    return queue;
}

engine::Ref<AllInOneMainThreadDispatcher>& TheInstance() {
    static engine::Ref<AllInOneMainThreadDispatcher> instance;
    return instance;
}

engine::Coroutine RunThenWaitAFrame(std::function<void()> action) {
    action();
    co_await engine::NextFrame();
}

}  // namespace

AllInOneMainThreadDispatcher::AllInOneMainThreadDispatcher(const AllInOneMainThreadDispatcher& other)
    : engine::Clonable<AllInOneMainThreadDispatcher>(other) {}

void AllInOneMainThreadDispatcher::Push(std::function<void(AllInOneMainThreadDispatcher&)> action) {
    ExecutionQueue& q = TheQueue();
    std::lock_guard guard(q.lock);
    q.actions.push_back(std::move(action));
}

void AllInOneMainThreadDispatcher::Enqueue(std::function<void()> action) {
    // A shared holder: the queue keeps copyable actions, and a sequence can only be moved.
    auto sequence = std::make_shared<engine::Coroutine>(RunThenWaitAFrame(std::move(action)));
    Push([sequence](AllInOneMainThreadDispatcher& dispatcher) {
        dispatcher.StartCoroutine(std::move(*sequence));
    });
}

void AllInOneMainThreadDispatcher::Enqueue(engine::Coroutine sequence) {
    auto held = std::make_shared<engine::Coroutine>(std::move(sequence));
    Push([held](AllInOneMainThreadDispatcher& dispatcher) { dispatcher.StartCoroutine(std::move(*held)); });
}

// The instance handle is read from any thread and written on the main thread, under the queue's lock.
bool AllInOneMainThreadDispatcher::Exists() {
    std::lock_guard guard(TheQueue().lock);
    return static_cast<bool>(TheInstance());
}

AllInOneMainThreadDispatcher& AllInOneMainThreadDispatcher::Instance() {
    AllInOneMainThreadDispatcher* instance = nullptr;
    {
        std::lock_guard guard(TheQueue().lock);
        instance = TheInstance().get();
    }
    if (instance == nullptr) {
        throw std::logic_error(
            "AllInOneMainThreadDispatcher is missing from the scene: add the dispatcher object to the launch "
            "scene.");
    }
    return *instance;
}

void AllInOneMainThreadDispatcher::Drain() {
    ExecutionQueue& q = TheQueue();
    std::unique_lock guard(q.lock);
    try {
        while (!q.actions.empty()) {
            auto action = std::move(q.actions.front());
            q.actions.pop_front();
            action(*this);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("AllInOneMainThreadDispatcher: an action failed: {}", e.what()));
    } catch (...) {
        engine::Log::Error("AllInOneMainThreadDispatcher: an action failed with an unknown error");
    }
}

std::size_t AllInOneMainThreadDispatcher::queuedCount() {
    ExecutionQueue& q = TheQueue();
    std::lock_guard guard(q.lock);
    return q.actions.size();
}

void AllInOneMainThreadDispatcher::Awake() {
    {
        std::lock_guard guard(TheQueue().lock);
        if (TheInstance()) return;  // the first one stays the instance
        TheInstance() = GetRef<AllInOneMainThreadDispatcher>();
    }
    isInstance_ = true;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    hook_ = engine::Engine::AddPerFrameHook([this] {
        if (isActiveAndEnabled()) Drain();
    });
}

void AllInOneMainThreadDispatcher::OnDestroy() {
    if (!isInstance_) return;
    engine::Engine::RemovePerFrameHook(hook_);
    std::lock_guard guard(TheQueue().lock);
    TheInstance().reset();
    isInstance_ = false;
}

}  // namespace blockhat
