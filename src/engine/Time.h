// The game clock: scaled and unscaled time advanced only by the frame loop (or by a test), never read from
// the OS.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    // Seconds of the current frame, multiplied by timeScale.
    static float deltaTime();
    // Seconds of the current frame, ignoring timeScale.
    static float unscaledDeltaTime();
    // Scaled seconds since the clock was reset (the start of the frame).
    static float time();
    // Unscaled seconds since the clock was reset (the start of the frame).
    static float unscaledTime();
    // Real seconds since start-up; the headless clock has no other source than the frame loop.
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative scales are treated as 0.
    static void SetTimeScale(float scale);
    // Frames run since the clock was reset; the first Tick makes it 1.
    static std::int64_t frameCount();

    // Double-precision readings for timers that must not drift over a long session.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    // Called by the frame loop at the start of each frame (tests may call it directly).
    static void Advance(float unscaledDeltaSeconds);
    // Back to zero with timeScale 1 (a new engine, or between tests).
    static void Reset();
};

}  // namespace engine
