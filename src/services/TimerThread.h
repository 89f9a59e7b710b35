// One background thread that runs tasks at given delays, in time order; stopped and joined with the object.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace blockhat {

class TimerThread {
  public:
    using Clock = std::chrono::steady_clock;

    TimerThread();
    // Tasks not yet due are dropped; a running task is finished first.
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Runs task on the timer thread after delay (zero: as soon as possible). Tasks due at the same time
    // run in the order they were scheduled.
    void Schedule(std::chrono::milliseconds delay, std::function<void()> task);

  private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t nextSequence_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace blockhat
