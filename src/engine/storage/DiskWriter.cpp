// Writes to the disk on a thread of their own.
#include "engine/storage/DiskWriter.h"

#include <exception>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

void RunGuarded(const std::function<void()>& job) {
    // A failing job must not stop the writes after it nor leave a flush waiting for ever.
    try {
        job();
    } catch (const std::exception& error) {
        Log::Error(fmt::format("a background write failed: {}", error.what()));
    }
}

}  // namespace

DiskWriter::~DiskWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DiskWriter::Submit(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    // No threads in a page: the job runs now, and a flush has nothing to wait for.
    RunGuarded(job);
    const std::lock_guard lock(mutex_);
    ++submitted_;
    ++done_;
#else
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++submitted_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
#endif
}

void DiskWriter::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    finished_.wait(lock, [&] { return done_ >= target; });
}

std::uint64_t DiskWriter::jobsRun() const {
    const std::lock_guard lock(mutex_);
    return done_;
}

void DiskWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and every job has run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        RunGuarded(job);
        job = nullptr;  // its captures go now, outside the lock
        lock.lock();
        ++done_;
        finished_.notify_all();
    }
}

}  // namespace engine
