// Writes on a worker thread where only the newest state matters: a job handed in while an older one
// still waits replaces it, so the disk never falls behind the game and an older state never lands
// after a newer one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "services/WorkerThread.h"

namespace blockhat {

class LatestWinsWriter {
  public:
    LatestWinsWriter() = default;
    // Waits for the waiting job (nothing handed in is dropped), then stops the thread.
    ~LatestWinsWriter();
    LatestWinsWriter(const LatestWinsWriter&) = delete;
    LatestWinsWriter& operator=(const LatestWinsWriter&) = delete;

    // Hands a job to the worker and returns at once; a job still waiting is dropped for it. The job
    // must own everything it reads (a value copy of the state it writes).
    void Submit(std::function<void()> job);
    // Waits until the newest job handed in has run (on the caller's thread only when held, see below).
    void Flush();

    // Jobs that ran, and jobs replaced before they could run.
    [[nodiscard]] std::uint64_t jobsRun() const;
    [[nodiscard]] std::uint64_t jobsReplaced() const;

    // Tests: while held, handed-in jobs wait (and replace each other) until Flush or the release.
    void HoldForTests(bool hold);

  private:
    void ScheduleLocked();
    void Drain();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::optional<std::function<void()>> waiting_;
    std::uint64_t submitted_ = 0;  // number of the newest job handed in
    std::uint64_t done_ = 0;       // number of the newest job run (older ones were replaced)
    std::uint64_t run_ = 0;
    std::uint64_t replaced_ = 0;
    bool scheduled_ = false;  // a drain is queued or running on the worker
    bool held_ = false;
    // Last, so it stops (and joins) before the state its drains use goes away.
    WorkerThread worker_;
};

}  // namespace blockhat
