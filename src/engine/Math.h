// Small value types for 2D work: vectors, colours, rectangles and the 2D affine matrix of transforms.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
// Angles in this header are in degrees while std::sin and std::cos take radians: 90 * kDeg2Rad is
// about 1.5708.
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// t is not clamped, so values outside 0..1 run past the ends: Lerp(10, 20, 1.5) gives 25. Pass t
// through Clamp01 to stay between a and b.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// NaN fails both comparisons and comes back unchanged.
[[nodiscard]] constexpr float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    // (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector has no direction and stays zero,
    // which avoids dividing by 0, so callers can't count on a result of length 1.
    [[nodiscard]] Vec2 Normalized() const {
        const float len = Length();
        return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
    }
    [[nodiscard]] static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // The engine:: prefix is needed: inside the struct the plain name finds the member Lerp,
        // which hides the float version.
        return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t)};
    }
    [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return Vec2{a.x - b.x, a.y - b.y}.Length(); }

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    // The divisor is not checked: dividing by zero gives infinities or NaN under the usual float
    // rules, unlike Normalized.
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    // Compares components exactly, with no tolerance, so two results computed in different ways
    // may differ in the last bit. It suits a test for an unchanged value, as Input uses it to skip
    // a move to the same position.
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0.0f) : x(ax), y(ay), z(az) {}
    // Explicit, so a Vec2 never turns into a Vec3 unnoticed and the choice of z stays visible at
    // the call.
    constexpr explicit Vec3(Vec2 v, float az = 0.0f) : x(v.x), y(v.y), z(az) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }

    // Drops z, so going to Vec2 and back loses the depth unless the caller passes it again.
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
    }
    [[nodiscard]] static float Distance(Vec3 a, Vec3 b) {
        return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}.Length();
    }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

// An RGBA colour, every component in 0..1.
struct Color {
    // A default colour is opaque white, which leaves other colours unchanged when multiplied in.
    // Nothing here clamps, so keeping components in 0..1 is up to the caller.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float ar, float ag, float ab, float aa = 1.0f) : r(ar), g(ag), b(ab), a(aa) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 0.92f, 0.016f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static constexpr Color Lerp(Color from, Color to, float t) {
        return {engine::Lerp(from.r, to.r, t), engine::Lerp(from.g, to.g, t), engine::Lerp(from.b, to.b, t),
                engine::Lerp(from.a, to.a, t)};
    }
    // Scales alpha too: White() * 0.5f is half transparent grey, (0.5, 0.5, 0.5, 0.5). Use
    // WithAlpha to change opacity alone.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr bool operator==(Color p, Color q) = default;
};

// An axis-aligned rectangle: (x, y) is the lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float ax, float ay, float aw, float ah) : x(ax), y(ay), w(aw), h(ah) {}

    // The far edges are derived from the size, not stored: Rect(10, 20, 30, 40) ends at x 40 and y
    // 60, with its centre at (25, 40).
    [[nodiscard]] constexpr float xMax() const { return x + w; }
    [[nodiscard]] constexpr float yMax() const { return y + h; }
    [[nodiscard]] constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included, so neighbouring rectangles both contain the shared edge.
    [[nodiscard]] constexpr bool Contains(Vec2 p) const {
        // A rectangle of zero size still contains its own corner point; one with a negative width
        // or height contains nothing, since no value passes both comparisons.
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    friend constexpr bool operator==(Rect p, Rect q) = default;
};

// A 2D affine transform as a 3x3 row-major matrix acting on column vectors (x, y, 1).
struct Mat3 {
    // Starts as the identity. The factories below rely on this: they write only the cells that
    // differ and leave the bottom row at 0, 0, 1, which the point, determinant and inverse code
    // takes for granted.
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    static constexpr Mat3 Identity() { return {}; }
    static Mat3 Translation(Vec2 t) {
        Mat3 r;
        r.m[0][2] = t.x;
        r.m[1][2] = t.y;
        return r;
    }
    // Counter-clockwise rotation by degrees.
    static Mat3 Rotation(float degrees) {
        const float c = std::cos(degrees * kDeg2Rad);
        const float s = std::sin(degrees * kDeg2Rad);
        Mat3 r;
        // The columns are where the axes land: at 90 degrees (1, 0) goes to (0, 1), up to
        // rounding.
        r.m[0][0] = c;
        r.m[0][1] = -s;
        r.m[1][0] = s;
        r.m[1][1] = c;
        return r;
    }
    static Mat3 Scale(Vec2 s) {
        Mat3 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        return r;
    }
    // Scale first, then rotate, then translate.
    static Mat3 TRS(Vec2 t, float degrees, Vec2 s) {
        const float c = std::cos(degrees * kDeg2Rad);
        const float sn = std::sin(degrees * kDeg2Rad);
        Mat3 r;
        r.m[0][0] = c * s.x;
        r.m[0][1] = -sn * s.y;
        r.m[0][2] = t.x;
        r.m[1][0] = sn * s.x;
        r.m[1][1] = c * s.y;
        r.m[1][2] = t.y;
        return r;
    }

    // The right-hand matrix acts first, so order matters. Translation({5, 0}) * Scale({2, 2})
    // takes (1, 1) to (7, 2), while the reverse order takes it to (12, 2). A parent's matrix
    // therefore goes on the left of its child's.
    friend Mat3 operator*(const Mat3& a, const Mat3& b) {
        Mat3 r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            }
        }
        return r;
    }

    // Treats the point as (x, y, 1), so the translation column is added.
    [[nodiscard]] Vec2 TransformPoint(Vec2 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2]};
    }
    // Leaves out the translation, as directions and offsets need: moving an object doesn't change
    // them, while rotation and scale do.
    [[nodiscard]] Vec2 TransformVector(Vec2 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y};
    }
    // The upper-left 2x2 block is enough because the bottom row is 0, 0, 1. The result is the
    // factor by which areas grow: a scale of (2, 3) gives 6, and mirroring one axis makes it
    // negative.
    [[nodiscard]] float Determinant() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }

    // Absent when the matrix squashes the plane (a zero scale), which has no inverse.
    [[nodiscard]] std::optional<Mat3> Inverse() const {
        const float det = Determinant();
        // The limit applies to area, not to each axis: a uniform scale of 1e-7 has a determinant
        // of about 1e-14 and counts as squashed too. Callers must handle the empty result.
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const float inv = 1.0f / det;
        Mat3 r;
        r.m[0][0] = m[1][1] * inv;
        r.m[0][1] = -m[0][1] * inv;
        r.m[1][0] = -m[1][0] * inv;
        r.m[1][1] = m[0][0] * inv;
        // Undoes the translation in the inverted axes, so it must come after the four cells above
        // are filled. For scale 2 and translation (5, 0) those cells hold 0.5 on the diagonal and
        // this one becomes -2.5; the point (1, 0) maps to (7, 0), and back through 0.5 * 7 - 2.5 =
        // 1.
        r.m[0][2] = -(r.m[0][0] * m[0][2] + r.m[0][1] * m[1][2]);
        r.m[1][2] = -(r.m[1][0] * m[0][2] + r.m[1][1] * m[1][2]);
        return r;
    }
};

}  // namespace engine
