// Runs a test's main-thread queue until a condition holds, waiting for worker threads at most a bound.
#pragma once

#include "services/MainThreadQueue.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Answers whether done() became true before the bound; the bound only keeps a broken test from hanging.
inline bool PumpUntil(blockhat::MainThreadQueue& queue, const std::function<bool()>& done,
                      std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto giveUp = std::chrono::steady_clock::now() + bound;
    for (;;) {
        queue.RunPending();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace testing_support
