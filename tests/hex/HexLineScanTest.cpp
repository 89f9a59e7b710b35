// Tests of the hex board's lines: their cells, and the lines a placement completes.
#include "hex/HexLineScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "hex/coords/HexArea.h"

namespace blockhat {
namespace {

constexpr int kN = 4;

using CellKey = std::tuple<int, int, int>;
// The map needs an ordering for its keys, and a tuple already has one: q is compared first, then
// r, then s.
CellKey Key(Hex h) {
    return {h.q, h.r, h.s};
}

// A board as a set of filled cells with optional bomb counters.
struct TestBoard {
    std::map<CellKey, int> filled;  // cell -> bomb counter (0 for none)

    // Filling a cell again overwrites its counter, and FillLine passes no bomb, so it resets the
    // counters along its line to 0. Tests must therefore place bombs after filling the lines.
    void Fill(Hex h, int bomb = 0) { filled[Key(h)] = bomb; }
    void FillLine(HexLine line) {
        for (const Hex h : HexLineCells(line, kN)) Fill(h);
    }
    bool IsFilled(Hex h) const { return filled.count(Key(h)) != 0; }
    // An empty cell and a filled cell without a bomb both give 0; only IsFilled tells them apart.
    int BombAt(Hex h) const {
        const auto it = filled.find(Key(h));
        return it == filled.end() ? 0 : it->second;
    }
};

TEST(HexLineCells, LengthsRunFromFiveToNine) {
    for (const HexLineFamily family :
         {HexLineFamily::ConstantQ, HexLineFamily::ConstantR, HexLineFamily::ConstantS}) {
        for (int v = -kN; v <= kN; ++v) {
            const std::vector<Hex> cells = HexLineCells(HexLine(family, v), kN);
            // The middle line has 2 * 4 + 1 = 9 cells and each step away from it loses one, on
            // either side: v = 3 and v = -3 both give 6.
            EXPECT_EQ(static_cast<int>(cells.size()), 2 * kN + 1 - std::abs(v));
            for (const Hex h : cells) {
                EXPECT_TRUE(IsInsideHexArea(h, kN));
                EXPECT_EQ(h.q + h.r + h.s, 0);
                // HexLineThrough must undo HexLineCells: a cell listed for a line has to lead back
                // to that same line value.
                EXPECT_EQ(HexLineThrough(h, family).value, v);
            }
        }
        EXPECT_EQ(HexLineCells(HexLine(family, 4), kN).size(), 5u);
        EXPECT_EQ(HexLineCells(HexLine(family, -4), kN).size(), 5u);
        EXPECT_EQ(HexLineCells(HexLine(family, 0), kN).size(), 9u);
        // A value beyond the radius gives an empty list rather than cells off the board.
        EXPECT_TRUE(HexLineCells(HexLine(family, 5), kN).empty());
        EXPECT_TRUE(HexLineCells(HexLine(family, -5), kN).empty());
    }
}

TEST(HexLineCells, WalkOrder) {
    // On a line of constant q the walk goes by rising r. For q = 2, s = -2 - r must stay at -4 or
    // above, so r runs from -4 to 2, which makes seven cells.
    const std::vector<Hex> q2 = HexLineCells(HexLine(HexLineFamily::ConstantQ, 2), kN);
    ASSERT_EQ(q2.size(), 7u);
    EXPECT_EQ(q2.front(), Hex(2, -4, 2));
    EXPECT_EQ(q2.back(), Hex(2, 2, -4));
    // Lines of constant r and constant s are both walked by rising q. For r = 1 the limit on s
    // stops q at 3; for s = -3 the limit on r makes q start at -1.
    const std::vector<Hex> r1 = HexLineCells(HexLine(HexLineFamily::ConstantR, 1), kN);
    EXPECT_EQ(r1.front(), Hex(-4, 1, 3));
    EXPECT_EQ(r1.back(), Hex(3, 1, -4));
    const std::vector<Hex> sm3 = HexLineCells(HexLine(HexLineFamily::ConstantS, -3), kN);
    ASSERT_EQ(sm3.size(), 6u);
    EXPECT_EQ(sm3.front(), Hex(-1, 4, -3));
    EXPECT_EQ(sm3.back(), Hex(4, -1, -3));
}

TEST(HexLinesToClear, NoLineWhenNothingIsFull) {
    TestBoard board;
    board.Fill(Hex(0, 0, 0));
    const Hex piece[] = {Hex(0, 0, 0)};
    const auto lines = FindHexLinesToClear(piece, Hex(0, 0, 0), kN, [&](Hex h) { return board.IsFilled(h); });
    EXPECT_TRUE(lines.empty());
}

TEST(HexLinesToClear, TheWholeLineQZeroIsOneLineOfNine) {
    TestBoard board;
    board.FillLine(HexLine(HexLineFamily::ConstantQ, 0));
    // The piece was the last cell (0, 2, -2), placed with its origin there.
    const Hex piece[] = {Hex(0, 0, 0)};
    // The scan reads the board after the placement: the piece's cell is already filled here, and
    // the line is full only because of that.
    const auto lines =
        FindHexLinesToClear(piece, Hex(0, 2, -2), kN, [&](Hex h) { return board.IsFilled(h); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, HexLine(HexLineFamily::ConstantQ, 0));
    ASSERT_EQ(lines[0].removals.size(), 9u);
    // Walk order, and the distance along the line from the placed cell.
    EXPECT_EQ(lines[0].removals[0].cell, Hex(0, -4, 4));
    // Distance counts steps along the line: from r = -4 to the placed r = 2 is 6, and from the far
    // end r = 4 back to it is 2.
    EXPECT_EQ(lines[0].removals[0].distance, 6);
    EXPECT_EQ(lines[0].removals[6].cell, Hex(0, 2, -2));
    EXPECT_EQ(lines[0].removals[6].distance, 0);
    EXPECT_EQ(lines[0].removals[8].distance, 2);
}

TEST(HexLinesToClear, CrossingCellIsRemovedOncePerLineAndItsBombCountsTwice) {
    TestBoard board;
    board.FillLine(HexLine(HexLineFamily::ConstantQ, 0));
    board.FillLine(HexLine(HexLineFamily::ConstantR, 0));
    // These calls come after both FillLine calls, which would otherwise put the two counters back
    // to 0.
    board.Fill(Hex(0, 0, 0), 7);
    board.Fill(Hex(3, 0, -3), 2);
    // A three-cell piece whose cells are (0,0,0), (1,0,-1) and (0,1,-1), placed at the centre.
    const Hex piece[] = {Hex(0, 0, 0), Hex(1, 0, -1), Hex(0, 1, -1)};
    // The second piece cell lies on r = 0 and the third on q = 0, so both lines are met twice but
    // reported once. The line s = -1 through those two cells is not full and stays out.
    const auto lines = FindHexLinesToClear(piece, Hex(0, 0, 0), kN, [&](Hex h) { return board.IsFilled(h); });
    ASSERT_EQ(lines.size(), 2u);
    // Found through the first piece cell: constant q first, then constant r.
    EXPECT_EQ(lines[0].line, HexLine(HexLineFamily::ConstantQ, 0));
    EXPECT_EQ(lines[1].line, HexLine(HexLineFamily::ConstantR, 0));
    int centreRemovals = 0;
    std::size_t removals = 0;
    for (const auto& line : lines) {
        removals += line.removals.size();
        for (const auto& removal : line.removals) centreRemovals += removal.cell == Hex(0, 0, 0) ? 1 : 0;
    }
    // Two lines of nine cells give 18 removals for 17 distinct cells, because the centre is listed
    // in both.
    EXPECT_EQ(removals, 18u);
    EXPECT_EQ(centreRemovals, 2);
    EXPECT_EQ(SumHexLineBombs(lines, [&](Hex h) { return board.BombAt(h); }), 7 + 7 + 2);
}

TEST(HexLinesToClear, ThreeLinesThroughOneCellAndDistancesPerFamily) {
    TestBoard board;
    board.FillLine(HexLine(HexLineFamily::ConstantQ, 1));
    board.FillLine(HexLine(HexLineFamily::ConstantR, -1));
    board.FillLine(HexLine(HexLineFamily::ConstantS, 0));
    board.Fill(Hex(1, -1, 0), 4);
    const Hex piece[] = {Hex(0, 0, 0)};
    const Hex centre(1, -1, 0);
    const auto lines = FindHexLinesToClear(piece, centre, kN, [&](Hex h) { return board.IsFilled(h); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].line.family, HexLineFamily::ConstantQ);
    EXPECT_EQ(lines[1].line.family, HexLineFamily::ConstantR);
    EXPECT_EQ(lines[2].line.family, HexLineFamily::ConstantS);
    // The bomb sits where all three lines cross, so its counter 4 is added once per line: 3 * 4 =
    // 12.
    EXPECT_EQ(SumHexLineBombs(lines, [&](Hex h) { return board.BombAt(h); }), 12);
    for (const auto& line : lines) {
        for (const auto& removal : line.removals) {
            const int dq = std::abs(removal.cell.q - centre.q);
            const int dr = std::abs(removal.cell.r - centre.r);
            // A line of constant r has no change in r, so its distance is the change in q. On the
            // other two the change in r works: q is fixed on the first, and on constant s both
            // change by the same amount.
            EXPECT_EQ(removal.distance, line.line.family == HexLineFamily::ConstantR ? dq : dr);
        }
    }
}

TEST(HexLinesToClear, ALineFoundThroughOneCellIsNotFoundAgainThroughAnother) {
    TestBoard board;
    board.FillLine(HexLine(HexLineFamily::ConstantS, 4));
    // Two piece cells on the same short line s = 4.
    const Hex piece[] = {Hex(0, 0, 0), Hex(1, -1, 0)};
    // The piece covers (-2, -2, 4) and (-1, -3, 4). The line keeps the cell that found it first,
    // in piece order, as its through cell.
    const auto lines =
        FindHexLinesToClear(piece, Hex(-2, -2, 4), kN, [&](Hex h) { return board.IsFilled(h); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].removals.size(), 5u);
    EXPECT_EQ(lines[0].through, Hex(-2, -2, 4));
}

TEST(HexLinesToClear, FullBoardClearsEveryLineThroughThePiece) {
    TestBoard board;
    ForEachHexInArea(kN, [&](Hex h) { board.Fill(h, 1); });
    const Hex piece[] = {Hex(0, 0, 0)};
    const auto lines = FindHexLinesToClear(piece, Hex(0, 0, 0), kN, [&](Hex h) { return board.IsFilled(h); });
    EXPECT_EQ(lines.size(), 3u);
    // Every counter is 1, so the sum equals the number of removals: three lines of nine, with the
    // centre counted three times, though only 25 distinct cells are involved.
    EXPECT_EQ(SumHexLineBombs(lines, [&](Hex h) { return board.BombAt(h); }), 27);
}

}  // namespace
}  // namespace blockhat
