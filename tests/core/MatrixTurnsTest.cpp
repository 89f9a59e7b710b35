// The two turns of piece grids: the catalogue's random turn and the piece's quarter turn.
#include "core/BlockRandomData.h"
#include "core/MatrixTurns.h"
#include "core/ShapeText.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Shapes go in as rows of '#' and '.' and are read back as rows joined by " / ", so a failed
// comparison prints the grid. GetRotatedMatrix takes a turn code that is not a count of quarter
// turns: 0 keeps the shape, 1 is a half turn, 2 a clockwise quarter and 3 a counterclockwise
// quarter. QuarterTurnClockwise has no code and so matches code 2.
TEST(MatrixTurns, CatalogTurnsOfL3) {
    const IntMatrix l3 = MatrixFromRows({"###", "#..", "#.."});
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(0, l3)), "### / #.. / #..");
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(1, l3)), "..# / ..# / ###");
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(2, l3)), "### / ..# / ..#");
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(3, l3)), "#.. / #.. / ###");
}

// Codes outside 0 to 3 give an empty optional, so only a code known to be in that range may be
// dereferenced unchecked.
TEST(MatrixTurns, CatalogTurnOutOfRangeGivesNothing) {
    const IntMatrix l2 = MatrixFromRows({"##", "#."});
    EXPECT_FALSE(BlockRandomData::GetRotatedMatrix(4, l2).has_value());
    EXPECT_FALSE(BlockRandomData::GetRotatedMatrix(-1, l2).has_value());
}

TEST(MatrixTurns, I5TurnedByTwoOrThreeLiesFlatByOneStaysUpright) {
    const IntMatrix i5 = MatrixFromRows({"#", "#", "#", "#", "#"});
    for (int turn : {2, 3}) {
        const IntMatrix t = *BlockRandomData::GetRotatedMatrix(turn, i5);
        EXPECT_EQ(t.width(), 5) << turn;
        EXPECT_EQ(t.height(), 1) << turn;
    }
    const IntMatrix half = *BlockRandomData::GetRotatedMatrix(1, i5);
    EXPECT_EQ(half.width(), 1);
    EXPECT_EQ(half.height(), 5);
}

// Only codes 2 and 3 swap the sizes, 4x2 to 2x4; code 1 keeps 4x2.
TEST(MatrixTurns, NonSquareCatalogTurnsKeepCellsAndSwapSizes) {
    const IntMatrix s = MatrixFromRows({"..##", "###."});  // 4x2
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(1, s)), ".### / ##..");
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(2, s)), "#. / #. / ## / .#");
    EXPECT_EQ(MatrixToRows(*BlockRandomData::GetRotatedMatrix(3, s)), "#. / ## / .# / .#");
}

TEST(MatrixTurns, QuarterTurnOfL3AndFourTurnsRestore) {
    const IntMatrix l3 = MatrixFromRows({"###", "#..", "#.."});
    IntMatrix m = QuarterTurnClockwise(l3);
    EXPECT_EQ(MatrixToRows(m), "### / ..# / ..#");
    // m has already been turned once, so three more turns complete the circle.
    m = QuarterTurnClockwise(QuarterTurnClockwise(QuarterTurnClockwise(m)));
    EXPECT_EQ(m, l3);
}

TEST(MatrixTurns, QuarterTurnOfWideShape) {
    const IntMatrix t = MatrixFromRows({"###", ".#."});  // 3x2
    const IntMatrix q = QuarterTurnClockwise(t);
    EXPECT_EQ(q.width(), 2);
    EXPECT_EQ(q.height(), 3);
    // Each column read from bottom to top becomes a row: column 0 holds '#' over '.', which gives
    // ".#".
    EXPECT_EQ(MatrixToRows(q), ".# / ## / .#");
}

}  // namespace
}  // namespace blockhat
