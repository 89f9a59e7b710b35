// How each kind of tweened value is blended between its start and end (float, int, vectors, colours).
#pragma once

#include <cmath>

#include "engine/Math.h"

namespace engine {

// t may leave [0, 1] (overshooting eases, incremental loops): the blend is extended linearly.
[[nodiscard]] inline float TweenLerp(float from, float to, float t) {
    return from + (to - from) * t;
}

// Whole numbers are rounded to the nearest value on the way.
[[nodiscard]] inline int TweenLerp(int from, int to, float t) {
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t));
}

[[nodiscard]] inline Vec2 TweenLerp(Vec2 from, Vec2 to, float t) {
    return Vec2::Lerp(from, to, t);
}
[[nodiscard]] inline Vec3 TweenLerp(Vec3 from, Vec3 to, float t) {
    return Vec3::Lerp(from, to, t);
}
[[nodiscard]] inline Color TweenLerp(Color from, Color to, float t) {
    return Color::Lerp(from, to, t);
}

// The end of a relative tween: its start plus the offset it was given.
[[nodiscard]] inline float TweenAdd(float a, float b) {
    return a + b;
}
[[nodiscard]] inline int TweenAdd(int a, int b) {
    return a + b;
}
[[nodiscard]] inline Vec2 TweenAdd(Vec2 a, Vec2 b) {
    return a + b;
}
[[nodiscard]] inline Vec3 TweenAdd(Vec3 a, Vec3 b) {
    return a + b;
}
[[nodiscard]] inline Color TweenAdd(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

}  // namespace engine
