// Tests of the cube-coordinate cell type: arithmetic, neighbours, distances and the one-sixth turn.
#include "hex/coords/Hex.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Checks the integer cube cell: its operators, the six numbered directions, the distance measure
// and the one-sixth turn. Much of it rests on relations, such as opposite steps cancelling and six
// turns leading back, while a few fixed values pin down the numbering and the sense of the turn.
TEST(Hex, ArithmeticIsComponentWise) {
    const Hex a(1, -3, 2);
    const Hex b(-2, 0, 2);
    EXPECT_EQ(Hex::Add(a, b), Hex(-1, -3, 4));
    EXPECT_EQ(a + b, Hex(-1, -3, 4));
    EXPECT_EQ(a - b, Hex(3, -3, 0));
    EXPECT_EQ(a * 3, Hex(3, -9, 6));
    Hex c = a;
    c += b;
    EXPECT_EQ(c, a + b);
    c -= b;
    EXPECT_EQ(c, a);
    EXPECT_NE(a, b);
}

TEST(Hex, ConstructorKeepsAnUncheckedSum) {
    // The three values are stored as given, so keeping q + r + s at zero is up to the caller.
    const Hex odd(1, 1, 1);
    EXPECT_EQ(odd.q + odd.r + odd.s, 3);
}

TEST(Hex, NeighboursAreOneStepAwayAndWrapAround) {
    const Hex centre(2, -1, -1);
    for (int d = 0; d < 6; ++d) {
        const Hex n = centre.neighbour(d);
        EXPECT_EQ(n.q + n.r + n.s, 0) << d;
        EXPECT_EQ(Hex::Distance(centre, n), 1) << d;
        EXPECT_EQ(centre.neighbour(d + 6), n) << d;
        // In C++ -1 % 6 is -1, so a direction below zero needs more than a plain remainder to
        // wrap.
        EXPECT_EQ(centre.neighbour(d - 6), n) << d;
        // Opposite directions cancel.
        EXPECT_EQ(Hex::Direction(d) + Hex::Direction(d + 3), Hex(0, 0, 0)) << d;
    }
    EXPECT_EQ(Hex::Direction(0), Hex(1, 0, -1));
    EXPECT_EQ(Hex::Direction(1), Hex(0, 1, -1));
}

TEST(Hex, LengthAndDistance) {
    EXPECT_EQ(Hex(0, 0, 0).Length(), 0);
    EXPECT_EQ(Hex(4, -4, 0).Length(), 4);
    EXPECT_EQ(Hex(-2, 3, -1).Length(), 3);
    // The difference is (8, -8, 0), and its largest absolute component gives the 8 steps.
    EXPECT_EQ(Hex::Distance(Hex(4, -4, 0), Hex(-4, 4, 0)), 8);
    EXPECT_EQ(Hex::Distance(Hex(1, 2, -3), Hex(1, 2, -3)), 0);
}

TEST(Hex, TurnIsClockwiseOnScreenAndSixTurnsReturn) {
    // Right turns to lower right, lower right to lower left.
    EXPECT_EQ(Hex(1, 0, -1).Rotate60(), Hex(1, -1, 0));
    EXPECT_EQ(Hex(1, -1, 0).Rotate60(), Hex(0, -1, 1));
    const Hex start(2, -3, 1);
    Hex h = start;
    for (int i = 0; i < 6; ++i) {
        h = h.Rotate60();
        EXPECT_EQ(h.Length(), start.Length());
        // Without this, a turn that did nothing would pass.
        if (i < 5) {
            EXPECT_NE(h, start) << i;
        }
    }
    EXPECT_EQ(h, start);
}

}  // namespace
}  // namespace blockhat
