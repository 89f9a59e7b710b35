// Turning the cells of a hex piece.
#include "hex/HexFit.h"

namespace blockhat {

// Turns the cells of a hex piece by sixths of a turn, into a new list in the same order.
std::vector<Hex> GetRotate60Points(std::span<const Hex> points) {
    std::vector<Hex> turned;
    turned.reserve(points.size());
    for (const Hex p : points) turned.push_back(p.Rotate60());
    return turned;
}

std::vector<Hex> RotateHexPoints(std::span<const Hex> points, int steps) {
    std::vector<Hex> turned(points.begin(), points.end());
    // The remainder of a negative number is negative in C++, hence the added 6: -1 becomes 5, and
    // 7 becomes 1.
    const int n = ((steps % 6) + 6) % 6;
    for (int i = 0; i < n; ++i) {
        for (Hex& p : turned) p = p.Rotate60();
    }
    return turned;
}

}  // namespace blockhat
