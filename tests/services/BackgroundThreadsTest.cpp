// The services' background threads: tasks in order, timed tasks by due time, pending tasks dropped on stop.
#include "services/TimerThread.h"
#include "services/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace blockhat {
namespace {

using std::chrono::milliseconds;

// Collects task numbers from another thread and waits (bounded) for a count of them.
class Trail {
  public:
    void Add(int step) {
        std::lock_guard lock(mutex_);
        steps_.push_back(step);
        changed_.notify_all();
    }
    std::vector<int> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return steps_.size() >= count; });
        return steps_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> steps_;
};

TEST(WorkerThread, RunsTasksInTheOrderGiven) {
    Trail trail;
    WorkerThread worker;
    for (int i = 0; i < 5; ++i) worker.Run([&trail, i] { trail.Add(i); });
    EXPECT_EQ(trail.WaitFor(5), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TimerThread, RunsTasksByDueTimeAndSameTimeInOrder) {
    Trail trail;
    TimerThread timer;
    timer.Schedule(milliseconds(60), [&] { trail.Add(3); });
    timer.Schedule(milliseconds(0), [&] { trail.Add(1); });
    timer.Schedule(milliseconds(0), [&] { trail.Add(2); });
    EXPECT_EQ(trail.WaitFor(3), (std::vector<int>{1, 2, 3}));
}

TEST(TimerThread, TasksNotYetDueAreDroppedWhenItStops) {
    Trail trail;
    {
        TimerThread timer;
        timer.Schedule(std::chrono::hours(1), [&] { trail.Add(99); });
        timer.Schedule(milliseconds(0), [&] { trail.Add(1); });
        trail.WaitFor(1);
    }
    EXPECT_EQ(trail.WaitFor(1), std::vector<int>{1});
}

}  // namespace
}  // namespace blockhat
