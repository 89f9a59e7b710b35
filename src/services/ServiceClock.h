// The clock a local service keeps its delays by: the game's own clock, or (for a service used without a
// frame loop) the wall clock.
#pragma once

#include "engine/Engine.h"
#include "services/TimerThread.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace blockhat {

class ServiceClock {
  public:
    virtual ~ServiceClock() = default;
    // Seconds on this clock (only differences mean anything).
    [[nodiscard]] virtual double NowSeconds() const = 0;
    // Runs task once `delay` has passed on this clock; tasks due together run in the order scheduled.
    virtual void Schedule(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

// The engine's unscaled clock: a task runs on the main thread, in the first frame at whose start its time
// has come (with --fixed-step every frame is exactly 1/60 s, so a replay runs every task in the same frame
// however loaded the machine is). Any thread may schedule. Tasks not yet run are dropped with the object.
class GameClockTimers final : public ServiceClock {
  public:
    GameClockTimers();
    ~GameClockTimers() override;
    GameClockTimers(const GameClockTimers&) = delete;
    GameClockTimers& operator=(const GameClockTimers&) = delete;

    [[nodiscard]] double NowSeconds() const override;
    void Schedule(std::chrono::milliseconds delay, std::function<void()> task) override;
    // Runs the tasks that are due now (the frame hook calls it; tests may too).
    void RunDue();

  private:
    std::mutex mutex_;
    std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> tasks_;
    std::uint64_t nextSequence_ = 0;
    engine::FrameHookId hook_ = 0;
};

// The wall clock, with the tasks run on a background thread.
class WallClockTimers final : public ServiceClock {
  public:
    [[nodiscard]] double NowSeconds() const override;
    void Schedule(std::chrono::milliseconds delay, std::function<void()> task) override;

  private:
    TimerThread thread_;
};

}  // namespace blockhat
