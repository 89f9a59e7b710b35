// Rounding of fractional cube coordinates to a cell.
#include "hex/coords/FractionalHex.h"

#include <cmath>

namespace blockhat {

double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double rest = value - below;
    if (rest < 0.5) return below;
    if (rest > 0.5) return below + 1.0;
    // Exactly half way: take the even one of the two neighbours.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

Hex FractionalHex::HexRound() const {
    const double roundedQ = RoundHalfToEven(q);
    const double roundedR = RoundHalfToEven(r);
    const double roundedS = RoundHalfToEven(s);
    int cellQ = static_cast<int>(roundedQ);
    int cellR = static_cast<int>(roundedR);
    int cellS = static_cast<int>(roundedS);
    const double diffQ = std::abs(roundedQ - q);
    const double diffR = std::abs(roundedR - r);
    const double diffS = std::abs(roundedS - s);
    if (diffQ > diffR && diffQ > diffS) {
        cellQ = -cellR - cellS;
    } else if (diffR > diffS) {
        cellR = -cellQ - cellS;
    } else {
        cellS = -cellQ - cellR;
    }
    return Hex(cellQ, cellR, cellS);
}

}  // namespace blockhat
