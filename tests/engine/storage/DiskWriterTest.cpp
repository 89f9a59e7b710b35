/*
 * Checks a writer that queues jobs from the caller and runs them elsewhere, one at a time. Submit
 * hands a job in and returns, Flush blocks until the jobs handed in so far have run, and the
 * destructor runs those still left. A job that throws still counts in jobsRun.
 */
#include "engine/storage/DiskWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(DiskWriter, RunsEveryJobInTheOrderHandedInAndFlushWaitsForThem) {
    DiskWriter writer;
    std::mutex mutex;
    std::vector<int> order;
    for (int i = 0; i < 50; ++i) {
        writer.Submit([&, i] {
            if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a slow disk
            const std::lock_guard lock(mutex);
            order.push_back(i);
        });
    }
    writer.Flush();
    const std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(writer.jobsRun(), 50u);
}

TEST(DiskWriter, TheCallerDoesNotWaitForAJobAndTheEndRunsTheOnesLeft) {
    // Both atomics are declared outside the writer's scope, since its jobs use them until the
    // closing brace has run the last one.
    std::atomic<int> ran = 0;
    std::atomic<bool> release = false;
    {
        DiskWriter writer;
        writer.Submit([&] {
            while (!release) std::this_thread::yield();  // the disk is busy
            ++ran;
        });
        writer.Submit([&] { ++ran; });
        // The first job spins until release is set and the second waits behind it, so 0 holds
        // whatever the timing.
        EXPECT_EQ(ran, 0);  // handed in, not waited for
        release = true;
    }
    EXPECT_EQ(ran, 2);
}

TEST(DiskWriter, AFailingJobDoesNotStopTheOnesAfterIt) {
    DiskWriter writer;
    int after = 0;
    writer.Submit([] { throw std::runtime_error("the disk is full"); });
    writer.Submit([&] { after = 1; });
    writer.Flush();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(writer.jobsRun(), 2u);
}

TEST(DiskWriter, FlushWithNothingHandedInReturns) {
    DiskWriter writer;
    writer.Flush();
    EXPECT_EQ(writer.jobsRun(), 0u);
}

}  // namespace
}  // namespace engine
