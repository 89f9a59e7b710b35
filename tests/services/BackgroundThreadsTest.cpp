// The services' background threads: tasks in order, timed tasks by due time, pending tasks dropped on stop.
#include "services/TimerThread.h"
#include "services/WorkerThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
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

// A service whose thread runs a callback holding the last reference to the service: the thread ends up
// destroying its own owner and must not try to join itself (that throws and ends the process).
template <class Thread, class Start>
void ExpectThreadSurvivesBeingDestroyedByItsOwnTask(Start start) {
    std::promise<std::thread::id> destroyedOn;
    auto destroyed = destroyedOn.get_future();
    std::promise<void> go;
    std::shared_future<void> gate = go.get_future().share();
    std::promise<std::thread::id> ranOn;
    auto ran = ranOn.get_future();
    {
        std::shared_ptr<Thread> owner(std::make_unique<Thread>().release(), [&destroyedOn](Thread* thread) {
            std::unique_ptr<Thread> kill(thread);
            kill.reset();
            destroyedOn.set_value(std::this_thread::get_id());
        });
        start(*owner, [owner, gate, &ranOn]() mutable {
            gate.wait();
            ranOn.set_value(std::this_thread::get_id());
            owner.reset();  // the last reference: the thread destroys its own object here
        });
    }
    go.set_value();
    ASSERT_EQ(ran.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(destroyed.get(), ran.get());
}

TEST(WorkerThread, SurvivesBeingDestroyedByItsOwnTask) {
    ExpectThreadSurvivesBeingDestroyedByItsOwnTask<WorkerThread>(
        [](WorkerThread& worker, std::function<void()> task) { worker.Run(std::move(task)); });
}

TEST(TimerThread, SurvivesBeingDestroyedByItsOwnTask) {
    ExpectThreadSurvivesBeingDestroyedByItsOwnTask<TimerThread>(
        [](TimerThread& timer, std::function<void()> task) {
            timer.Schedule(milliseconds(0), std::move(task));
        });
}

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
