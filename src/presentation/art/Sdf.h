// Signed-distance shapes for procedural art: negative inside, positive outside, in design units.
// Coordinates are those of an ArtCanvas: x to the right, y downwards (image rows), origin top-left.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace blockhat::art {

struct P2 {
    float x = 0;
    float y = 0;
    constexpr P2() = default;
    constexpr P2(float px, float py) : x(px), y(py) {}
    friend constexpr P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr P2 operator*(P2 a, float s) { return {a.x * s, a.y * s}; }
};

inline float Dot(P2 a, P2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(P2 a) {
    return std::sqrt(Dot(a, a));
}
inline P2 Rotate(P2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
// A point on a circle; angle 0 points right, and angles grow clockwise on screen (y is down).
inline P2 OnCircle(P2 c, float r, float radians) {
    return {c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

// Combining shapes.
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
// Union with a rounded seam of width k.
inline float SmoothUnion(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1.0f - h);
}

inline float Circle(P2 p, P2 c, float r) {
    return Length(p - c) - r;
}

inline float Ellipse(P2 p, P2 c, float rx, float ry) {
    // A good approximation: exact on the axes, close elsewhere for moderate aspect ratios.
    const P2 q = {(p.x - c.x) / rx, (p.y - c.y) / ry};
    const float k = Length(q);
    if (k < 1e-6f) return -std::min(rx, ry);
    return (k - 1.0f) * std::min(rx, ry);
}

// A box centred at c with half extents h and corner radius r (r <= min(h.x, h.y)).
inline float RoundedBox(P2 p, P2 c, P2 h, float r) {
    const P2 q = {std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
    const P2 outside = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Exact distance to a closed polygon (any winding, may be concave).
inline float Polygon(P2 p, std::span<const P2> v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const P2 e = v[j] - v[i];
        const P2 w = p - v[i];
        const P2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A pointy-top hexagon centred at c: R is the distance from the centre to a corner, the corners
// are rounded by r (the rounded shape stays inside the sharp one).
inline float Hexagon(P2 p, P2 c, float R, float r) {
    constexpr float kHalfSqrt3 = std::numbers::sqrt3_v<float> / 2.0f;
    const float inner = R - r * 2.0f / std::numbers::sqrt3_v<float>;
    const float apothem = inner * kHalfSqrt3;
    // By symmetry only the quadrant x, y >= 0 matters: its outline is the flat side x = apothem up
    // to the corner (apothem, inner / 2), then the slanted side up to the top corner (0, inner).
    const P2 q = {std::abs(p.x - c.x), std::abs(p.y - c.y)};
    const P2 corner = {apothem, inner / 2.0f};
    const float dSide = Length(q - P2{apothem, std::min(q.y, corner.y)});
    const P2 e = P2{0.0f, inner} - corner;
    const P2 w = q - corner;
    const float dSlant = Length(w - e * Clamp01(Dot(w, e) / Dot(e, e)));
    const bool inside = q.x <= apothem && 0.5f * q.x + kHalfSqrt3 * q.y <= apothem;
    const float d = std::min(dSide, dSlant);
    return (inside ? -d : d) - r;
}

// A regular star with n points, the first pointing up (turned by rotation radians, clockwise on
// screen): tips at `outer` from the centre, inner corners at `inner`. Costs the same for any n.
inline float Star(P2 p, P2 c, float outer, float inner, int n, float rotation = 0.0f) {
    const float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
    const P2 q = p - c;
    // Angle from the first tip, folded into the half sector [0, sector / 2] by symmetry.
    float a = std::atan2(q.y, q.x) + std::numbers::pi_v<float> / 2.0f - rotation;
    a = a - sector * std::floor(a / sector);
    if (a > sector / 2.0f) a = sector - a;
    const float r = Length(q);
    const P2 f = {r * std::cos(a), r * std::sin(a)};
    const P2 tip = {outer, 0.0f};
    const P2 corner = {inner * std::cos(sector / 2.0f), inner * std::sin(sector / 2.0f)};
    const P2 e = corner - tip, w = f - tip;
    const float d = Length(w - e * Clamp01(Dot(w, e) / Dot(e, e)));
    // Inside when on the centre's side of the edge line.
    const bool inside = e.x * w.y - e.y * w.x > 0.0f;
    return inside ? -d : d;
}

// The corners of a star with n points, the first pointing up, for Polygon().
inline std::vector<P2> StarPoints(P2 c, float outer, float inner, int n, float rotation = 0.0f) {
    std::vector<P2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = -std::numbers::pi_v<float> / 2.0f + rotation +
                        std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(OnCircle(c, i % 2 == 0 ? outer : inner, a));
    }
    return pts;
}

// A capsule: the segment a-b thickened by halfWidth on every side (a stroke with round caps).
inline float Segment(P2 p, P2 a, P2 b, float halfWidth) {
    const P2 pa = p - a, ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f));
    return Length(pa - ba * h) - halfWidth;
}

// A round-capped polyline through the points.
inline float Polyline(P2 p, std::span<const P2> pts, float halfWidth) {
    float d = 1e9f;
    for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, Segment(p, pts[i - 1], pts[i], halfWidth));
    if (pts.size() == 1) d = Circle(p, pts[0], halfWidth);
    return d;
}

inline float Ring(P2 p, P2 c, float r, float halfWidth) {
    return std::abs(Length(p - c) - r) - halfWidth;
}

// An arc of a ring between two angles (radians, clockwise on screen from the +x axis), round ends.
inline float Arc(P2 p, P2 c, float r, float from, float to, float halfWidth) {
    const P2 q = p - c;
    float a = std::atan2(q.y, q.x);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    auto wrap = [&](float v) {
        while (v < from) v += twoPi;
        while (v >= from + twoPi) v -= twoPi;
        return v;
    };
    a = wrap(a);
    if (a <= to) return std::abs(Length(q) - r) - halfWidth;
    const float dEnd = Length(p - OnCircle(c, r, to));
    const float dStart = Length(p - OnCircle(c, r, from));
    return std::min(dEnd, dStart) - halfWidth;
}

}  // namespace blockhat::art
