// Tests of rounding fractional cube coordinates to cells.
#include "hex/coords/FractionalHex.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {{2.5, 2.0},  {3.5, 4.0}, {-2.5, -2.0}, {-3.5, -4.0}, {0.5, 0.0},
                          {-0.5, 0.0}, {1.5, 2.0}, {2.49, 2.0},  {2.51, 3.0},  {-2.51, -3.0},
                          {0.0, 0.0},  {7.0, 7.0}, {-1.2, -1.0}, {-1.7, -2.0}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST(HexRound, ExamplesAndTieRule) {
    struct Case {
        FractionalHex in;
        Hex out;
    };
    const Case cases[] = {
        // q and r move by 0.5 each, s not at all: the tie between q and r falls through to r.
        {FractionalHex(0.5, -0.5, 0.0), Hex(0, 0, 0)},
        {FractionalHex(1.5, -1.5, 0.0), Hex(2, -2, 0)},
        // q and r tie above s: r is rebuilt from q and s.
        {FractionalHex(0.5, 0.5, -1.0), Hex(0, 1, -1)},
        // All three move by about a third: s is rebuilt.
        {FractionalHex(1.0 / 3.0, 1.0 / 3.0, -2.0 / 3.0), Hex(0, 0, 0)},
        // q moves the most: q is rebuilt.
        {FractionalHex(0.4, 0.3, -0.7), Hex(1, 0, -1)},
        // r moves the most.
        {FractionalHex(0.1, 0.45, -0.55), Hex(0, 1, -1)},
        // Exact cells stay put.
        {FractionalHex(3.0, -1.0, -2.0), Hex(3, -1, -2)},
        {FractionalHex(-4.0, 4.0, 0.0), Hex(-4, 4, 0)},
        // Negative halves go to the even neighbour too: q -0.5 -> 0, r 2.5 -> 2, s -2 stays.
        {FractionalHex(-0.5, 2.5, -2.0), Hex(0, 2, -2)},
    };
    for (const Case& c : cases) {
        const Hex got = c.in.HexRound();
        EXPECT_EQ(got, c.out) << c.in.q << "," << c.in.r << "," << c.in.s << " -> " << got.q << "," << got.r
                              << "," << got.s;
        EXPECT_EQ(got.q + got.r + got.s, 0);
    }
}

}  // namespace
}  // namespace blockhat
