// Tests of the hex fit test and of the search for any fit (the game-over scan).
#include "hex/HexFit.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "hex/shapes/BlockI.h"
#include "hex/shapes/BlockL.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"

namespace blockhat {
namespace {

constexpr int kN = 4;

struct FilledSet {
    std::set<std::tuple<int, int, int>> cells;
    void Fill(Hex h) { cells.insert({h.q, h.r, h.s}); }
    bool operator()(Hex h) const { return cells.count({h.q, h.r, h.s}) != 0; }
};

// Every board cell filled except the given ones.
FilledSet AllFilledBut(std::initializer_list<Hex> holes) {
    FilledSet filled;
    ForEachHexInArea(kN, [&](Hex h) {
        for (const Hex hole : holes) {
            if (hole == h) return;
        }
        filled.Fill(h);
    });
    return filled;
}

TEST(HexCellsFit, ACellOffTheBoardNeverFits) {
    const FilledSet empty;
    // The piece cell (1, -1, 0) lands on (5, -1, -4) from the centre (4, 0, -4): off the board,
    // although its storage index lies inside the board's array and the other cell is free.
    const Hex piece[] = {Hex(0, 0, 0), Hex(1, -1, 0)};
    EXPECT_FALSE(HexCellsFit(piece, Hex(4, 0, -4), kN, empty));
    const Hex single[] = {Hex(0, 0, 0)};
    EXPECT_FALSE(HexCellsFit(single, Hex(5, -1, -4), kN, empty));
    EXPECT_TRUE(HexCellsFit(single, Hex(4, 0, -4), kN, empty));
}

TEST(HexCellsFit, FilledCellsBlockAndEmptyPiecesFit) {
    FilledSet filled;
    filled.Fill(Hex(1, 0, -1));
    const Hex piece[] = {Hex(0, 0, 0), Hex(1, 0, -1)};
    EXPECT_FALSE(HexCellsFit(piece, Hex(0, 0, 0), kN, filled));
    EXPECT_TRUE(HexCellsFit(piece, Hex(-1, 0, 1), kN, filled));
    EXPECT_TRUE(HexCellsFit(std::span<const Hex>(), Hex(0, 0, 0), kN, filled));
}

TEST(HexRotation, SixTurnsReturnAndStepsWrap) {
    const BlockRect rect;
    EXPECT_EQ(RotateHexPoints(rect.points, 6), rect.points);
    EXPECT_EQ(RotateHexPoints(rect.points, 0), rect.points);
    EXPECT_EQ(RotateHexPoints(rect.points, 7), GetRotate60Points(rect.points));
    EXPECT_EQ(RotateHexPoints(rect.points, -1), RotateHexPoints(rect.points, 5));
}

TEST(HexFitSearch, EmptyBoardFitsAtTheFirstCentreOfTheWalk) {
    const FilledSet empty;
    const BlockOne one;
    const auto fit = FindHexFit(one.points, one.N, kN, false, empty);
    ASSERT_TRUE(fit.has_value());
    // q = -4 first, r from -4: (-4, -4, 8) is off the board, the first cell on it is (-4, 0, 4).
    EXPECT_EQ(fit->centre, Hex(-4, 0, 4));
    EXPECT_EQ(fit->rotationSteps, 0);
}

TEST(HexFitSearch, CentresRunFromMinusMToM) {
    // A made-up piece of radius 2 whose only cell lies two steps right of its origin:
    // M = 4 + 2 / 2 = 5, so centres with q = -5 are tried, but not q = -6.
    const Hex farCell[] = {Hex(2, 0, -2)};
    const FilledSet reachable = AllFilledBut({Hex(-3, 4, -1)});
    const auto fit = FindHexFit(farCell, 2, kN, false, reachable);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->centre, Hex(-5, 4, 1));
    EXPECT_FALSE(IsInsideHexArea(fit->centre, kN));
    const FilledSet unreachable = AllFilledBut({Hex(-4, 0, 4)});
    EXPECT_FALSE(FindHexFit(farCell, 2, kN, false, unreachable).has_value());
    // With radius 1 the centres stop at -4 and the first free cell is out of reach.
    EXPECT_FALSE(FindHexFit(farCell, 1, kN, false, reachable).has_value());
}

TEST(HexFitSearch, RotateModeFitsOnlyAfterTwoTurns) {
    // Leave free exactly the cells of BlockL turned twice, placed at the centre. BlockL has no
    // turning symmetry, so no other turn and centre can cover the same four cells.
    const BlockL shape;
    const std::vector<Hex> twice = RotateHexPoints(shape.points, 2);
    const FilledSet filled = AllFilledBut({twice[0], twice[1], twice[2], twice[3]});
    EXPECT_FALSE(FindHexFit(shape.points, shape.N, kN, false, filled).has_value());
    const auto fit = FindHexFit(shape.points, shape.N, kN, true, filled);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->rotationSteps, 2);
    EXPECT_EQ(fit->centre, Hex(0, 0, 0));
}

TEST(HexFitSearch, TurnsAreTriedInOrderAtEachCentre) {
    // A straight line of four is the same after half a turn; free cells that take it after two
    // turns at the centre also take it after five turns at a centre earlier in the walk.
    const BlockI line;
    const std::vector<Hex> twice = RotateHexPoints(line.points, 2);
    const FilledSet filled = AllFilledBut({twice[0], twice[1], twice[2], twice[3]});
    const auto fit = FindHexFit(line.points, line.N, kN, true, filled);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->rotationSteps, 5);
    EXPECT_EQ(fit->centre, Hex(-1, 2, -1));
    EXPECT_TRUE(HexCellsFit(RotateHexPoints(line.points, 5), fit->centre, kN, filled));
}

TEST(HexTrayFits, AnswerIsTheLastPieceThatFits) {
    // One free cell: the one-cell pieces fit, the parallelogram does not.
    const FilledSet filled = AllFilledBut({Hex(2, -1, -1)});
    const BlockOne one;
    const BlockRect rect;
    const HexPieceCells tray[] = {{one.points, one.N}, {rect.points, rect.N}, {one.points, one.N}};
    const HexTrayFits result = FindHexTrayFits(tray, kN, true, filled);
    ASSERT_EQ(result.fits.size(), 3u);
    EXPECT_TRUE(result.fits[0].has_value());
    EXPECT_FALSE(result.fits[1].has_value());
    ASSERT_TRUE(result.fits[2].has_value());
    EXPECT_EQ(result.fits[2]->centre, Hex(2, -1, -1));
    ASSERT_TRUE(result.answer.has_value());
    EXPECT_EQ(*result.answer, 2u);
}

TEST(HexTrayFits, NothingFitsMeansGameOver) {
    const FilledSet filled = AllFilledBut({Hex(0, 0, 0)});
    const BlockRect rect;
    const HexPieceCells tray[] = {{rect.points, rect.N}};
    const HexTrayFits result = FindHexTrayFits(tray, kN, true, filled);
    EXPECT_FALSE(result.answer.has_value());
    EXPECT_FALSE(result.fits[0].has_value());
}

}  // namespace
}  // namespace blockhat
