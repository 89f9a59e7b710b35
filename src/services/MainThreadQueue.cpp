// A queue of actions that any thread fills and the main thread runs when it polls.
#include "services/MainThreadQueue.h"

#include <utility>

namespace blockhat {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t MainThreadQueue::RunPending() {
    std::size_t ran = 0;
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return ran;
            next = std::move(actions_.front());
            actions_.pop_front();
        }
        next();
        ++ran;
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return actions_.empty();
}

MainThreadPost MainThreadQueue::Poster() {
    return [this](std::function<void()> action) { Post(std::move(action)); };
}

}  // namespace blockhat
