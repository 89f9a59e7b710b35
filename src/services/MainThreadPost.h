// How a service hands a continuation to the main thread.
#pragma once

#include <functional>

namespace blockhat {

// Queues action to run later on the main thread; callable from any thread. The main-thread dispatcher
// provides it in the game; tests pass a MainThreadQueue.
using MainThreadPost = std::function<void(std::function<void()>)>;

}  // namespace blockhat
