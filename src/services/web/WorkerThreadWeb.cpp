// The browser build's worker: a page without shared memory has no threads, so the queued tasks run on
// the main thread, in order, each in its own turn of the browser's event loop after the caller returns.
#include <emscripten.h>

#include <memory>
#include <utility>

#include "services/WorkerThread.h"

namespace blockhat {

WorkerThread::WorkerThread() : state_(std::make_shared<State>()) {}

WorkerThread::~WorkerThread() {
    // The tasks not started are dropped; the turns already queued find the state stopping.
    std::deque<std::function<void()>> dropped;
    state_->stopping = true;
    dropped.swap(state_->tasks);
}

void WorkerThread::Run(std::function<void()> task) {
    state_->tasks.push_back(std::move(task));
    // One turn per task; each turn owns a reference to the state, so it may outlive this object.
    emscripten_async_call(
        [](void* turn) {
            const std::unique_ptr<std::shared_ptr<State>> state(static_cast<std::shared_ptr<State>*>(turn));
            Loop(*state);
        },
        new std::shared_ptr<State>(state_), 0);
}

void WorkerThread::Loop(const std::shared_ptr<State>& state) {
    if (state->stopping || state->tasks.empty()) return;
    std::function<void()> task = std::move(state->tasks.front());
    state->tasks.pop_front();
    task();
}

}  // namespace blockhat
