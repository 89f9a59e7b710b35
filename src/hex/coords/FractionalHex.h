// A position in cube coordinates that need not be a cell, and its rounding to the nearest cell.
#pragma once

#include "hex/coords/Hex.h"

namespace blockhat {

struct FractionalHex {
    double q = 0.0;
    double r = 0.0;
    double s = 0.0;

    constexpr FractionalHex() = default;
    constexpr FractionalHex(double q_, double r_, double s_) : q(q_), r(r_), s(s_) {}

    // The nearest cell. Each coordinate is rounded to the nearest integer with halves going to the
    // even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); then the coordinate that moved the most is
    // rebuilt from the other two so that q + r + s == 0. Ties go to the later coordinate:
    // q is rebuilt only when its change is strictly the largest, else r when its change is larger
    // than that of s, else s.
    [[nodiscard]] Hex HexRound() const;
};

// Rounds to the nearest integer, halves to the even neighbour, whatever the floating-point mode.
[[nodiscard]] double RoundHalfToEven(double value);

}  // namespace blockhat
