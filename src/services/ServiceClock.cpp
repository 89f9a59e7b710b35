// The game's clock and the wall clock for the local services' delays.
#include "services/ServiceClock.h"

#include "engine/Time.h"

#include <vector>

namespace blockhat {

GameClockTimers::GameClockTimers() : hook_(engine::Engine::AddPerFrameHook([this] { RunDue(); })) {}

GameClockTimers::~GameClockTimers() {
    engine::Engine::RemovePerFrameHook(hook_);
}

double GameClockTimers::NowSeconds() const {
    return engine::Time::unscaledTimeAsDouble();
}

void GameClockTimers::Schedule(std::chrono::milliseconds delay, std::function<void()> task) {
    const double due = NowSeconds() + std::chrono::duration<double>(delay).count();
    std::lock_guard lock(mutex_);
    tasks_.emplace(std::make_pair(due, nextSequence_++), std::move(task));
}

void GameClockTimers::RunDue() {
    // Only what is due now: a task that schedules another (even with no delay) has it run next frame.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        const double now = NowSeconds();
        while (!tasks_.empty() && tasks_.begin()->first.first <= now) {
            due.push_back(std::move(tasks_.begin()->second));
            tasks_.erase(tasks_.begin());
        }
    }
    for (std::function<void()>& task : due) task();
}

double WallClockTimers::NowSeconds() const {
    return std::chrono::duration<double>(TimerThread::Clock::now().time_since_epoch()).count();
}

void WallClockTimers::Schedule(std::chrono::milliseconds delay, std::function<void()> task) {
    thread_.Schedule(delay, std::move(task));
}

}  // namespace blockhat
