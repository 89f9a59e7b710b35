// A queue of actions that any thread fills and the main thread runs when it polls.
#pragma once

#include "services/MainThreadPost.h"

#include <deque>
#include <functional>
#include <mutex>

namespace blockhat {

class MainThreadQueue {
  public:
    void Post(std::function<void()> action);
    // Runs every queued action, including those queued while running; answers how many ran.
    std::size_t RunPending();
    [[nodiscard]] bool Empty() const;
    // A poster that feeds this queue. The queue must outlive it.
    [[nodiscard]] MainThreadPost Poster();

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace blockhat
