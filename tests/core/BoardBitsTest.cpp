// The bit-set forms of the fit and line tests against the plain cell-by-cell forms, over many random
// boards and shapes (fixed seeds), on the 10 x 10 and the 7 x 7 board.
#include "core/BoardBits.h"

#include "core/BlockRandomData.h"
#include "core/GameOverScan.h"
#include "core/LineClear.h"
#include "core/LineScan.h"
#include "core/PieceFit.h"
#include "core/RuleReference.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace blockhat {
namespace {

// A board whose cells are filled with the given percent chance.
FillGrid RandomBoard(int size, int percent, engine::Rng& rng) {
    FillGrid board(size, size);
    // Range leaves out its upper bound, so the draw is 0 to 99: percent 0 gives an empty board,
    // 100 a full one, and 50 fills about half of the cells.
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            if (rng.Range(0, 100) < percent) board(x, y) = FilledCell();
    return board;
}

// A shape of 1 to 5 columns and rows with random cells (some rows or columns may be empty).
IntMatrix RandomShape(engine::Rng& rng) {
    IntMatrix shape(rng.Range(1, 6), rng.Range(1, 6));
    // A draw of 0, 1 or 2 leaves about one cell in three empty, and nothing prevents a shape with
    // no filled cell at all, so the functions under test can meet that case too.
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j) shape(i, j) = rng.Range(0, 3) == 0 ? 0 : 1;
    return shape;
}

TEST(BoardBitsTest, TheBitSetHoldsTheGridsFilledCells) {
    engine::Rng rng(5);
    for (const int size : {10, 7}) {
        const FillGrid board = RandomBoard(size, 50, rng);
        SquareBits bits = SquareBits::FromCells(board);
        // The loops go one step past each edge, where Filled has to answer false instead of
        // reading a neighbouring bit; Contains keeps the grid from being read there.
        for (int x = -1; x <= size; ++x)
            for (int y = -1; y <= size; ++y)
                EXPECT_EQ(bits.Filled(x, y), board.Contains(x, y) && board(x, y).filled);
        bits.Set(3, 4, true);
        EXPECT_TRUE(bits.Filled(3, 4));
        bits.Set(3, 4, false);
        EXPECT_FALSE(bits.Filled(3, 4));
    }
}

TEST(BoardBitsTest, FitSearchesAgreeWithTheCellByCellRules) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        // One generator runs through the 400 rounds of a seed, so a failure is reproduced by
        // running the seed from its start, not by starting at the round named in the trace.
        engine::Rng rng(seed);
        for (int round = 0; round < 400; ++round) {
            const int size = round % 3 == 0 ? 7 : 10;
            const FillGrid board = RandomBoard(size, rng.Range(0, 100), rng);
            const SquareBits bits = SquareBits::FromCells(board);
            const IntMatrix shape = RandomShape(rng);
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round);
            // Anchors start two cells before the board and end one past it, so shapes of up to
            // five cells hang over either side or miss the board. The bit set and the grid
            // overload are both held to the same reference answer.
            for (int x = -2; x <= size; ++x)
                for (int y = -2; y <= size; ++y) {
                    const bool expected = reference::MatrixFitsAt(board, shape, {x, y});
                    ASSERT_EQ(MatrixFitsAt(bits, shape, {x, y}), expected) << x << ", " << y;
                    ASSERT_EQ(MatrixFitsAt(board, shape, {x, y}), expected) << x << ", " << y;
                }
            EXPECT_EQ(FirstFit(board, shape), reference::FirstFit(board, shape));
            for (const bool rotate : {false, true}) {
                EXPECT_EQ(FindFit(board, shape, rotate), reference::FindFit(board, shape, rotate));
                // The last argument is 1000 on the bit set and 2 on the grid, and the reference
                // gets the same value each time, so a large and a small one are both compared.
                EXPECT_EQ(CountFits(bits, shape, rotate, 1000),
                          reference::CountFits(board, shape, rotate, 1000));
                EXPECT_EQ(CountFits(board, shape, rotate, 2), reference::CountFits(board, shape, rotate, 2));
            }
        }
    }
}

TEST(BoardBitsTest, TheTrayScanAgreesWithTheCellByCellScan) {
    engine::Rng rng(17);
    for (int round = 0; round < 500; ++round) {
        const FillGrid board = RandomBoard(round % 2 == 0 ? 10 : 7, rng.Range(40, 100), rng);
        // The tray below points into this vector, so it must outlive the scans and must not grow
        // after the pointers are taken.
        std::vector<IntMatrix> shapes{RandomShape(rng), RandomShape(rng), RandomShape(rng)};
        // About one tray in four has a null middle entry, which both scans have to accept and to
        // treat alike in the pieceIndex they report.
        std::vector<const IntMatrix*> tray{&shapes[0], rng.Range(0, 4) == 0 ? nullptr : &shapes[1],
                                           &shapes[2]};
        for (const bool rotate : {false, true}) {
            const GameOverScanResult fast = ScanTrayForMove(board, tray, rotate);
            const GameOverScanResult plain = reference::ScanTrayForMove(board, tray, rotate);
            SCOPED_TRACE(::testing::Message() << "round " << round << " rotate " << rotate);
            // All four results have to match, not only whether a move exists: a scan that settled
            // on another valid move would fail here, since the piece, position or turns it reports
            // would differ.
            EXPECT_EQ(fast.canFill, plain.canFill);
            EXPECT_EQ(fast.pieceIndex, plain.pieceIndex);
            EXPECT_EQ(fast.blockFillPos, plain.blockFillPos);
            EXPECT_EQ(fast.nStepRotate, plain.nStepRotate);
        }
    }
}

// Every shape the game draws: each entry of every table, in each of the four turns of the draw.
std::vector<IntMatrix> EveryCatalogueShape() {
    const BlockRandomData& data = BlockRandomData::GetSharedInstance();
    std::vector<IntMatrix> shapes;
    // The turned shapes of an entry go in one after another, so the index k in the failure
    // messages counts turns, not entries.
    for (const std::vector<ShapeEntry>* table :
         {&data.shapeData, &data.shapeDataHard, &data.shapeDataDoubleCrossEasy,
          &data.shapeDataDoubleCrossNormal, &data.shapeDataDoubleCrossHard})
        for (const ShapeEntry& entry : *table)
            shapes.insert(shapes.end(), entry.turned.begin(), entry.turned.end());
    return shapes;
}

TEST(BoardBitsTest, EveryCatalogueShapeIsSearchedAndScannedAsCellByCell) {
    const std::vector<IntMatrix> shapes = EveryCatalogueShape();
    engine::Rng rng(31);
    for (int round = 0; round < 20; ++round) {
        const int size = round % 2 == 0 ? 10 : 7;
        const FillGrid board = RandomBoard(size, rng.Range(30, 100), rng);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            const IntMatrix& shape = shapes[k];
            for (const bool rotate : {false, true})
                ASSERT_EQ(FindFit(board, shape, rotate), reference::FindFit(board, shape, rotate)) << k;
            // Plain arithmetic picks the two companions, so the tray for a given k is the same in
            // every round: k = 2 asks for shapes 17 and 31 before the remainder keeps them inside
            // the list.
            const std::size_t next = (k * 7 + 3) % shapes.size();
            const std::size_t third = (k * 13 + 5) % shapes.size();
            const std::vector<const IntMatrix*> tray{&shape, &shapes[next], &shapes[third]};
            for (const bool rotate : {false, true}) {
                const GameOverScanResult fast = ScanTrayForMove(board, tray, rotate);
                const GameOverScanResult plain = reference::ScanTrayForMove(board, tray, rotate);
                ASSERT_EQ(fast.canFill, plain.canFill) << k;
                ASSERT_EQ(fast.pieceIndex, plain.pieceIndex) << k;
                ASSERT_EQ(fast.blockFillPos, plain.blockFillPos) << k;
                ASSERT_EQ(fast.nStepRotate, plain.nStepRotate) << k;
            }
        }
    }
}

TEST(BoardBitsTest, LineTestsAgreeWithTheCellByCellRules) {
    engine::Rng rng(23);
    for (int round = 0; round < 1000; ++round) {
        const int size = round % 2 == 0 ? 10 : 7;
        // Dense boards, so that full lines are common.
        const FillGrid board = RandomBoard(size, rng.Range(85, 101), rng);
        const SquareBits bits = SquareBits::FromCells(board);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // Indexes -1 and size name lines off the board, which both forms have to answer alike. The
        // expected values come here from the grid overloads of the same functions, not from the
        // reference versions.
        for (int i = -1; i <= size; ++i) {
            ASSERT_EQ(IsColumnLineFull(bits, i), IsColumnLineFull(board, i)) << i;
            ASSERT_EQ(IsRowLineFull(bits, i), IsRowLineFull(board, i)) << i;
        }
        const IntMatrix shape = RandomShape(rng);
        // The anchor runs from -2 to size - 1, so the range of lines through the piece can start
        // before the board or run past its end.
        const CellIndex at{rng.Range(-2, size), rng.Range(-2, size)};
        // The bit-set form returns a LineList and the grid form a vector; ToVector makes them
        // comparable, and the order of the lines has to match as well.
        EXPECT_EQ(FullColumnLinesThrough(bits, at, shape.width()).ToVector(),
                  FullColumnLinesThrough(board, at, shape.width()));
        EXPECT_EQ(FullRowLinesThrough(bits, at, shape.height()).ToVector(),
                  FullRowLinesThrough(board, at, shape.height()));
        const LinePreview columns = PreviewColumnLines(bits, shape, at);
        const LinePreview columnsPlain = PreviewColumnLines(board, shape, at);
        EXPECT_EQ(columns.boardLines, columnsPlain.boardLines);
        EXPECT_EQ(columns.pieceLines, columnsPlain.pieceLines);
        const LinePreview rows = PreviewRowLines(bits, shape, at);
        const LinePreview rowsPlain = PreviewRowLines(board, shape, at);
        EXPECT_EQ(rows.boardLines, rowsPlain.boardLines);
        EXPECT_EQ(rows.pieceLines, rowsPlain.pieceLines);
    }
}

TEST(BoardBitsTest, ClearingFromTheBitSetsLinesMatchesTheCellByCellPlan) {
    engine::Rng rng(41);
    for (int round = 0; round < 600; ++round) {
        const int size = round % 2 == 0 ? 10 : 7;
        FillGrid board = RandomBoard(size, rng.Range(80, 101), rng);
        // Dots and bombs on some tiles, so the sums and the smoke puffs are compared too.
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (board(x, y).filled && rng.Range(0, 5) == 0) {
                    board(x, y).dots = rng.Range(0, 3);
                    board(x, y).hasBomb = rng.Range(0, 2) == 0;
                    board(x, y).bombCount = board(x, y).hasBomb ? rng.Range(1, 9) : 0;
                }
        SquareBits bits = SquareBits::FromCells(board);
        const CellIndex at{rng.Range(-1, size), rng.Range(-1, size)};
        const int columns = rng.Range(1, 6);
        const int rows = rng.Range(1, 6);
        const LineList columnLines = FullColumnLinesThrough(bits, at, columns);
        const LineList rowLines = FullRowLinesThrough(bits, at, rows);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        for (const GameMode mode : {GameMode::Classic, GameMode::DoubleCross}) {
            // This overload is handed the lines found on the bit set, while the next one gets only
            // the piece size and finds them on the grid itself.
            const ClearPlan fromBits = PlanLineClear(board, mode, at, columnLines, rowLines);
            const ClearPlan scanned = PlanLineClear(board, mode, at, columns, rows);
            ASSERT_EQ(fromBits.rows, scanned.rows);
            ASSERT_EQ(fromBits.cols, scanned.cols);
            ASSERT_EQ(fromBits.sweep, scanned.sweep);
            ASSERT_EQ(fromBits.removals, scanned.removals);
            ASSERT_EQ(fromBits.defusedBombs, scanned.defusedBombs);
            ASSERT_EQ(fromBits.totalNumDots, scanned.totalNumDots);
            ASSERT_EQ(fromBits.totalBombCounter, scanned.totalBombCounter);
        }
        FillGrid cleared = board;
        ApplyLineClear(cleared, PlanLineClear(board, GameMode::Classic, at, columns, rows));
        // Removing the cells of the full lines must leave the same bits as clearing the grid. The
        // Classic plan is used, since the double-cross sweep can also take tiles off those lines.
        bits.Remove(LineCells(bits, columnLines, rowLines));
        ASSERT_EQ(bits, SquareBits::FromCells(cleared));
    }
}

}  // namespace
}  // namespace blockhat
