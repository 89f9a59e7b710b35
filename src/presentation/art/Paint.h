// Colours for procedural art: floating-point RGBA with straight alpha, palette helpers and gradients.
#pragma once

#include <cstdint>
#include <string_view>

#include "presentation/art/Sdf.h"

namespace blockhat::art {

struct Rgbaf {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
    constexpr Rgbaf() = default;
    constexpr Rgbaf(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
};

// "29d5b1" or "#29d5b1" (six hex digits, RGB) to an opaque colour; malformed digits read as 0.
Rgbaf FromHex(std::string_view hex, float alpha = 1.0f);

inline Rgbaf Mix(Rgbaf x, Rgbaf y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgbaf WithAlpha(Rgbaf c, float a) {
    return {c.r, c.g, c.b, a};
}
inline Rgbaf Lighten(Rgbaf c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Rgbaf Darken(Rgbaf c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
// Perceived grey of a colour, for the unlit looks of medals and icons.
Rgbaf Greyscale(Rgbaf c, float amount = 1.0f);

constexpr Rgbaf kWhite{1, 1, 1, 1};
constexpr Rgbaf kBlack{0, 0, 0, 1};
constexpr Rgbaf kClear{0, 0, 0, 0};

// Position of p along the line a -> b, 0 at a and 1 at b, clamped.
inline float LinearT(P2 p, P2 a, P2 b) {
    const P2 ab = b - a;
    return Clamp01(Dot(p - a, ab) / Dot(ab, ab));
}
// Distance of p from c relative to r, clamped to 0..1.
inline float RadialT(P2 p, P2 c, float r) {
    return Clamp01(Length(p - c) / r);
}

// A three-stop gradient: t = 0 gives a, 0.5 gives b, 1 gives c.
inline Rgbaf Gradient3(Rgbaf a, Rgbaf b, Rgbaf c, float t) {
    return t < 0.5f ? Mix(a, b, t * 2.0f) : Mix(b, c, (t - 0.5f) * 2.0f);
}

}  // namespace blockhat::art
