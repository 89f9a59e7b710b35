// Waiting for a tween inside a timed sequence: co_await WaitForCompletion(tween), or co_await the handle.
#pragma once

#include "engine/Coroutine.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Goes on once the tween has finished or was killed (a killed tween never leaves the sequence hanging);
// at once when it already has, or when the handle never had a tween. Checked once per frame.
[[nodiscard]] inline WakeAwaiter WaitForCompletion(TweenHandle tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

// `co_await DOMove(...)` and `co_await sequence` read as WaitForCompletion.
[[nodiscard]] inline WakeAwaiter operator co_await(const TweenHandle& tween) {
    return WaitForCompletion(tween);
}
[[nodiscard]] inline WakeAwaiter operator co_await(const SequenceHandle& sequence) {
    return WaitForCompletion(sequence.AsTween());
}

}  // namespace engine
