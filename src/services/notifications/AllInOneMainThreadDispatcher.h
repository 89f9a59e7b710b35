// Hands work from any thread to the main thread: a locked queue of actions drained once per frame.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"

namespace blockhat {

// The first dispatcher created becomes the instance and is kept across scene loads; a later one does
// not replace it. The instance drains the queue every frame from the engine's per-frame hook (after
// tweens, before LateUpdate) while its object is active: under the lock it runs the queued actions in
// order until the queue is empty, including actions queued by the actions themselves. An action that
// throws ends the drain (the error is logged and the lock released); the rest wait for the next frame.
// The lock is recursive, so code running inside the drain may call Enqueue.
class AllInOneMainThreadDispatcher : public engine::Clonable<AllInOneMainThreadDispatcher> {
  public:
    AllInOneMainThreadDispatcher() = default;
    AllInOneMainThreadDispatcher(const AllInOneMainThreadDispatcher& other);

    // Runs the action on the main thread at the next drain (in the current drain when called from one):
    // it is wrapped in a sequence that runs it and then waits one frame, started on the dispatcher that
    // drains it (the instance). Safe from any thread: it only touches the shared queue.
    void Enqueue(std::function<void()> action);
    // Starts the sequence on the dispatcher at the next drain.
    void Enqueue(engine::Coroutine sequence);

    [[nodiscard]] static bool Exists();
    // The instance; throws std::logic_error when there is none.
    [[nodiscard]] static AllInOneMainThreadDispatcher& Instance();

    // Runs the queue as described above (the frame loop calls it; tests may too).
    void Drain();
    // Actions waiting in the queue.
    [[nodiscard]] static std::size_t queuedCount();

    void Awake() override;
    void OnDestroy() override;

  private:
    static void Push(std::function<void(AllInOneMainThreadDispatcher&)> action);
    bool isInstance_ = false;
    engine::FrameHookId hook_ = 0;
};

}  // namespace blockhat
