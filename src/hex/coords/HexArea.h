// The hexagon-shaped area of radius N around the centre cell, and the order every walk over it uses.
#pragma once

#include <algorithm>
#include <vector>

#include "hex/coords/Hex.h"

namespace blockhat {

// True when |q|, |r| and |s| are all at most N (the sum is not checked).
[[nodiscard]] constexpr bool IsInsideHexArea(Hex h, int N) {
    return h.q >= -N && h.q <= N && h.r >= -N && h.r <= N && h.s >= -N && h.s <= N;
}

// Number of cells of the area: 3N(N+1) + 1 (61 for N = 4).
[[nodiscard]] constexpr int HexAreaCellCount(int N) {
    return 3 * N * (N + 1) + 1;
}

// The range of r for a given q inside the area: max(-N, -q - N) to min(N, N - q), both inclusive.
[[nodiscard]] constexpr int HexAreaMinR(int N, int q) {
    return std::max(-N, -q - N);
}
[[nodiscard]] constexpr int HexAreaMaxR(int N, int q) {
    return std::min(N, N - q);
}

// Calls visit(Hex) for every cell of the area: q from -N to N, and for each q, r from
// HexAreaMinR to HexAreaMaxR, with s = -q - r.
template <class Visit>
constexpr void ForEachHexInArea(int N, Visit&& visit) {
    for (int q = -N; q <= N; ++q) {
        for (int r = HexAreaMinR(N, q); r <= HexAreaMaxR(N, q); ++r) visit(Hex(q, r, -q - r));
    }
}

// The cells of the area in walk order.
[[nodiscard]] inline std::vector<Hex> HexAreaCells(int N) {
    std::vector<Hex> cells;
    if (N < 0) return cells;
    cells.reserve(static_cast<std::size_t>(HexAreaCellCount(N)));
    ForEachHexInArea(N, [&cells](Hex h) { cells.push_back(h); });
    return cells;
}

}  // namespace blockhat
