// Writes to the disk on a thread of their own, so the main thread never waits for the disk: jobs run
// one after another, in the order they were handed in, and every one of them runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class DiskWriter {
  public:
    DiskWriter() = default;
    // Runs every job handed in, then stops the thread.
    ~DiskWriter();
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;

    // Hands a job to the writer's thread and returns at once (the thread starts with the first job).
    // The job must own what it reads. A page without threads (the web build) runs it at once.
    void Submit(std::function<void()> job);
    // Waits until every job handed in so far has run.
    void Flush();

    // Jobs that have run.
    [[nodiscard]] std::uint64_t jobsRun() const;

  private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job was handed in, or the writer stops
    std::condition_variable finished_;  // a job has run
    std::deque<std::function<void()>> jobs_;
    std::uint64_t submitted_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
