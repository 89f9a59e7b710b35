// One background thread that runs tasks at given delays, in time order; stopped and joined with the object.
#include "services/TimerThread.h"

namespace blockhat {

TimerThread::TimerThread() : state_(std::make_shared<State>()), thread_([state = state_] { Loop(state); }) {}

TimerThread::~TimerThread() {
    Tasks dropped;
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

void TimerThread::Schedule(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.emplace(std::make_pair(Clock::now() + delay, state_->nextSequence++), std::move(task));
    }
    state_->wake.notify_one();
}

void TimerThread::Loop(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        if (state->stopping) return;
        if (state->tasks.empty()) {
            state->wake.wait(lock);
            continue;
        }
        const auto due = state->tasks.begin()->first.first;
        if (Clock::now() < due) {
            state->wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> task = std::move(state->tasks.begin()->second);
        state->tasks.erase(state->tasks.begin());
        lock.unlock();
        task();
        // The task may have destroyed its own finished std::function's captures; drop it unlocked.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace blockhat
