// The game clock's state: one per process, advanced by Engine::Tick.
#include "engine/Time.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps the clock in one function-local static that Advance moves forward by one frame per call,
// while the getters only read it. Times and deltas therefore hold still until the next Advance or
// Reset, whereas SetTimeScale changes the scale at once and the scaled delta only from the next
// Advance.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() {
    return TheClock().deltaTime;
}
float Time::unscaledDeltaTime() {
    return TheClock().unscaledDeltaTime;
}
float Time::time() {
    // Summed as a double and narrowed only here, so float rounding doesn't build up from frame to
    // frame.
    return static_cast<float>(TheClock().time);
}
float Time::unscaledTime() {
    return static_cast<float>(TheClock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(TheClock().unscaledTime);
}
float Time::timeScale() {
    return TheClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    TheClock().timeScale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return TheClock().frameCount;
}
double Time::timeAsDouble() {
    return TheClock().time;
}
double Time::unscaledTimeAsDouble() {
    return TheClock().unscaledTime;
}

void Time::Advance(float unscaledDeltaSeconds) {
    Clock& c = TheClock();
    const float dt = std::max(0.0f, unscaledDeltaSeconds);
    c.unscaledDeltaTime = dt;
    // A step of 0.02 at scale 0.5 gives 0.01; at scale 0 scaled time stands still while unscaled
    // time and the frame count go on.
    c.deltaTime = dt * c.timeScale;
    c.unscaledTime += dt;
    c.time += static_cast<double>(c.deltaTime);
    ++c.frameCount;
}

void Time::Reset() {
    TheClock() = Clock{};
}

}  // namespace engine
