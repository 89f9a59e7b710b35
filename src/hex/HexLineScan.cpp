// Walking the lines of the hex board.
#include "hex/HexLineScan.h"

#include <algorithm>

namespace blockhat {

// Turns a line into its board cells by stepping one free coordinate and deriving the third, so
// every cell sums to zero.
std::vector<Hex> HexLineCells(HexLine line, int N) {
    std::vector<Hex> cells;
    const int v = line.value;
    if (v < -N || v > N) return cells;
    // The derived coordinate -v - t must also stay within N: for N = 4, v = 3, t runs from -4 to
    // 1, six cells.
    const int first = std::max(-N, -v - N);
    const int last = std::min(N, N - v);
    if (first > last) return cells;
    cells.reserve(static_cast<std::size_t>(last - first + 1));
    for (int t = first; t <= last; ++t) {
        switch (line.family) {
            case HexLineFamily::ConstantQ:
                cells.emplace_back(v, t, -v - t);
                break;
            case HexLineFamily::ConstantR:
                cells.emplace_back(t, v, -t - v);
                break;
            case HexLineFamily::ConstantS:
                cells.emplace_back(t, -v - t, v);
                break;
        }
    }
    return cells;
}

}  // namespace blockhat
