// One background thread that runs queued tasks in order; stopped and joined with the object.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace blockhat {

class WorkerThread {
  public:
    WorkerThread();
    // Finishes the task that is running, drops the ones not started, and joins. When a task itself
    // drops the last owner of this object (a callback holding the service that runs it), the thread
    // cannot join itself: it is let go and ends as soon as that task returns.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Run(std::function<void()> task);

  private:
    // Shared with the thread, so a thread that was let go never touches a destroyed object.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> tasks;
        bool stopping = false;
    };
    static void Loop(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace blockhat
