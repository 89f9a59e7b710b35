// Writes on a worker thread where only the newest state matters.
#include "persistence/LatestWinsWriter.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace blockhat {

LatestWinsWriter::~LatestWinsWriter() {
    Flush();
}

void LatestWinsWriter::Submit(std::function<void()> job) {
    const std::lock_guard lock(mutex_);
    if (waiting_) ++replaced_;
    waiting_ = std::move(job);
    ++submitted_;
    if (!held_) ScheduleLocked();
}

void LatestWinsWriter::Flush() {
#ifdef __EMSCRIPTEN__
    // A page without threads runs the worker's tasks in later turns of the browser's event loop, which
    // cannot come while this waits: the flush writes the newest job itself.
    Drain();
#else
    std::unique_lock lock(mutex_);
    ScheduleLocked();
    finished_.wait(lock, [&] { return done_ == submitted_; });
#endif
}

std::uint64_t LatestWinsWriter::jobsRun() const {
    const std::lock_guard lock(mutex_);
    return run_;
}

std::uint64_t LatestWinsWriter::jobsReplaced() const {
    const std::lock_guard lock(mutex_);
    return replaced_;
}

void LatestWinsWriter::HoldForTests(bool hold) {
    const std::lock_guard lock(mutex_);
    held_ = hold;
    if (!held_) ScheduleLocked();
}

void LatestWinsWriter::ScheduleLocked() {
    if (scheduled_ || !waiting_) return;
    scheduled_ = true;
    worker_.Run([this] { Drain(); });
}

void LatestWinsWriter::Drain() {
    std::unique_lock lock(mutex_);
    while (waiting_) {
        std::function<void()> job = std::move(*waiting_);
        waiting_.reset();
        const std::uint64_t number = submitted_;
        lock.unlock();
        // A failing job must not leave a flush waiting for ever.
        try {
            job();
        } catch (const std::exception& error) {
            engine::Log::Error(fmt::format("a background save failed: {}", error.what()));
        }
        job = nullptr;  // its captures go now, outside the lock
        lock.lock();
        done_ = number;
        ++run_;
        finished_.notify_all();
    }
    scheduled_ = false;
}

}  // namespace blockhat
