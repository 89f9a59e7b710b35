// One background thread that runs tasks at given delays, in time order; stopped and joined with the object.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace blockhat {

class TimerThread {
  public:
    using Clock = std::chrono::steady_clock;

    TimerThread();
    // Tasks not yet due are dropped; a running task is finished first. Destroyed by one of its own
    // tasks, the thread cannot join itself: it is let go and ends when that task returns.
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Runs task on the timer thread after delay (zero: as soon as possible). Tasks due at the same time
    // run in the order they were scheduled.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> task);

  private:
    using Tasks = std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>>;
    // Shared with the thread, so a thread that was let go never touches a destroyed object.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        Tasks tasks;
        std::uint64_t nextSequence = 0;
        bool stopping = false;
    };
    static void Loop(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace blockhat
