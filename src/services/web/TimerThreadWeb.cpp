// The browser build's timer: without threads, each task runs on the main thread from a browser timeout,
// in time order (tasks due together in the order they were scheduled).
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "services/TimerThread.h"

namespace blockhat {
namespace {

void QueueTurn(void (*run)(void*), void* state, TimerThread::Clock::duration delay) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(delay).count();
    emscripten_async_call(run, state, static_cast<int>(std::max<decltype(ms)>(0, ms)));
}

}  // namespace

TimerThread::TimerThread() : state_(std::make_shared<State>()) {}

TimerThread::~TimerThread() {
    Tasks dropped;
    state_->stopping = true;
    dropped.swap(state_->tasks);
}

void TimerThread::Schedule(std::chrono::milliseconds delay, std::function<void()> task) {
    state_->tasks.emplace(std::make_pair(Clock::now() + delay, state_->nextSequence++), std::move(task));
    QueueTurn(
        [](void* turn) {
            const std::unique_ptr<std::shared_ptr<State>> state(static_cast<std::shared_ptr<State>*>(turn));
            Loop(*state);
        },
        new std::shared_ptr<State>(state_), delay);
}

void TimerThread::Loop(const std::shared_ptr<State>& state) {
    // Every task whose time has come runs now; a browser timeout that fires a little early is
    // followed by another one, so nothing due is left waiting.
    while (!state->stopping && !state->tasks.empty()) {
        const auto due = state->tasks.begin()->first.first;
        if (Clock::now() < due) {
            QueueTurn(
                [](void* turn) {
                    const std::unique_ptr<std::shared_ptr<State>> again(
                        static_cast<std::shared_ptr<State>*>(turn));
                    Loop(*again);
                },
                new std::shared_ptr<State>(state), due - Clock::now());
            return;
        }
        std::function<void()> task = std::move(state->tasks.begin()->second);
        state->tasks.erase(state->tasks.begin());
        task();
    }
}

}  // namespace blockhat
