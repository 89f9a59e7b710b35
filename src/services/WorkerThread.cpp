// One background thread that runs queued tasks in order; stopped and joined with the object.
#include "services/WorkerThread.h"

#include <utility>

namespace blockhat {

WorkerThread::WorkerThread()
    : state_(std::make_shared<State>()), thread_([state = state_] { Loop(state); }) {}

WorkerThread::~WorkerThread() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->tasks);
    }
    state_->wake.notify_all();
    // The dropped tasks are destroyed outside the lock: their captures may own anything.
    dropped.clear();
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void WorkerThread::Run(std::function<void()> task) {
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
}

void WorkerThread::Loop(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
            if (state->stopping) return;
            task = std::move(state->tasks.front());
            state->tasks.pop_front();
        }
        task();
    }
}

}  // namespace blockhat
