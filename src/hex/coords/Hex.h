// One hex cell in cube coordinates (q, r, s), with the arithmetic, neighbours and distances of the hex grid.
#pragma once

#include <array>
#include <cassert>
#include <cstdlib>

namespace blockhat {

// A cell of the hex grid. Every cell the game makes has q + r + s == 0; the constructor
// does not check it, so a record read from a saved game keeps whatever it held.
// With the pointy-top layout a larger r lies higher on screen and a larger q lies to the right.
struct Hex {
    int q = 0;
    int r = 0;
    int s = 0;

    constexpr Hex() = default;
    constexpr Hex(int q_, int r_, int s_) : q(q_), r(r_), s(s_) {}

    friend constexpr bool operator==(const Hex&, const Hex&) = default;

    // Component-wise sum and difference.
    [[nodiscard]] static constexpr Hex Add(Hex a, Hex b) { return Hex(a.q + b.q, a.r + b.r, a.s + b.s); }
    [[nodiscard]] static constexpr Hex Subtract(Hex a, Hex b) { return Hex(a.q - b.q, a.r - b.r, a.s - b.s); }
    [[nodiscard]] static constexpr Hex Scale(Hex a, int k) { return Hex(a.q * k, a.r * k, a.s * k); }

    friend constexpr Hex operator+(Hex a, Hex b) { return Add(a, b); }
    friend constexpr Hex operator-(Hex a, Hex b) { return Subtract(a, b); }
    friend constexpr Hex operator*(Hex a, int k) { return Scale(a, k); }
    constexpr Hex& operator+=(Hex b) { return *this = Add(*this, b); }
    constexpr Hex& operator-=(Hex b) { return *this = Subtract(*this, b); }

    // The unit step of a direction 0..5 (any integer is taken modulo 6); see kHexDirections.
    [[nodiscard]] static constexpr Hex Direction(int direction);

    // The cell next to this one in a direction 0..5.
    [[nodiscard]] constexpr Hex neighbour(int direction) const { return Add(*this, Direction(direction)); }

    // Number of unit steps from the centre (0, 0, 0) to this cell.
    [[nodiscard]] constexpr int Length() const { return (Abs(q) + Abs(r) + Abs(s)) / 2; }

    // Number of unit steps between two cells.
    [[nodiscard]] static constexpr int Distance(Hex a, Hex b) { return Subtract(a, b).Length(); }

    // The cell turned by one sixth of a turn about the centre, clockwise on screen:
    // (q, r, s) becomes (-s, -q, -r). Six turns give the cell back.
    [[nodiscard]] constexpr Hex Rotate60() const { return Hex(-s, -q, -r); }

  private:
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
};

// The six unit steps, counter-clockwise on screen starting to the right (pointy-top, y up):
// 0 right, 1 upper right, 2 upper left, 3 left, 4 lower left, 5 lower right.
inline constexpr std::array<Hex, 6> kHexDirections{Hex(1, 0, -1), Hex(0, 1, -1), Hex(-1, 1, 0),
                                                   Hex(-1, 0, 1), Hex(0, -1, 1), Hex(1, -1, 0)};

constexpr Hex Hex::Direction(int direction) {
    const int d = ((direction % 6) + 6) % 6;
    return kHexDirections[static_cast<std::size_t>(d)];
}

}  // namespace blockhat
