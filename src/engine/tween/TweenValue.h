// How each kind of tweened value is blended between its start and end (float, int; more with the math types).
#pragma once

#include <cmath>

namespace engine {

// t may leave [0, 1] (overshooting eases, incremental loops): the blend is extended linearly.
[[nodiscard]] inline float TweenLerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Whole numbers are rounded to the nearest value on the way.
[[nodiscard]] inline int TweenLerp(int from, int to, float t) {
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t));
}

}  // namespace engine
